#pragma once

#include "maintenance/ImportOutcome.h"
#include "maintenance/LegacyReader.h"

// The previous version's units (into Unite_K) and material classes (into
// URUN_K) of GENEL.db, each import one transaction. A matching row has its
// name set, a missing row is added, nothing is deleted; a second run over the
// same file changes nothing. The file is read as a stream, once, inside the
// import's transaction; a stop through the control (İptal) rolls it back. A
// file in another code page than the old version's is asked about first.
namespace MasterImport {

constexpr int UnitNameWidth = 30;

// Units: the code (without blanks at either end) is sought in Unite_K.UniteKod;
// the name is stored as its first 30 characters.
ImportOutcome units(const LegacyReader::Source &file, const ImportProgress &progress = {},
                    WorkControl *control = nullptr, const ConfirmEncoding &confirmEncoding = {});

// Classes: the old code (without blanks at either end) is sought in
// URUN_K.EskiKod, the first row by its order; a new row gets only its old code
// and name, its class code stays empty until the user gives it one.
ImportOutcome classes(const LegacyReader::Source &file, const ImportProgress &progress = {},
                      WorkControl *control = nullptr, const ConfirmEncoding &confirmEncoding = {});

} // namespace MasterImport
