/*
 * Registers five master-data windows under fixed names, each with a factory that builds a
 * parentless window when called; SinifTani opens its detailed list by the name given here.
 */
#include "masterdata/MasterdataWindows.h"

#include "ui/WindowRegistry.h"
#include "masterdata/HESAP_K.h"
#include "masterdata/SinifListe.h"
#include "masterdata/SinifTani.h"
#include "masterdata/Unite_TANI.h"
#include "masterdata/Urun_L.h"

void registerMasterdataWindows()
{
    WindowRegistry::add(QStringLiteral("Unite_TANI"), [] { return new Unite_TANI; });
    WindowRegistry::add(QStringLiteral("HESAP_K"), [] { return new HESAP_K; });
    WindowRegistry::add(QStringLiteral("SinifTani"), [] { return new SinifTani; });
    WindowRegistry::add(QStringLiteral("SinifListe"), [] { return new SinifListe; });
    WindowRegistry::add(QStringLiteral("Urun_L"), [] { return new Urun_L; });
}
