#pragma once

#include <QString>

// What a written-off line had given out before its mark: the write-off puts
// its own quantity in Cikan and keeps the one it replaced in OncekiCikan. A
// line marked before OncekiCikan was kept had given out nothing when it is a
// receipt (no value); an issue line carries its issued quantity still, as it
// is written off whole. The write-off report takes a line back to it, and the
// reports show a line written off after their period with it.
namespace WriteOffMark {

// That quantity as an expression over a line of FIS, whose columns are
// qualified by `line` ("k" for k.Cikan) or unqualified when it is empty.
// Binds nothing.
QString givenOutBefore(const QString &line = QString());

// The day a marked line leaves the records (ISO date texts): its report's
// date (KabulTarih), or its own date (Tarih) when the mark has none.
template <typename Text>
Text leaves(const Text &kabulTarih, const Text &tarih)
{
    return kabulTarih.isEmpty() ? tarih : kabulTarih;
}

} // namespace WriteOffMark
