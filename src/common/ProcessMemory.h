#pragma once

// How the process keeps the memory it frees.
namespace ProcessMemory {

// A report builds and drops many megabytes of rows, and the next one asks for
// as much again at once. Given back to the system after each, that memory
// comes back as new pages that the system zeroes one by one, which can cost
// more than building the report. Freed memory is therefore kept by the process
// (up to 256 MB above what it uses), and large blocks come from it too. Call
// once, at the start of main().
void keepFreedMemory();

} // namespace ProcessMemory
