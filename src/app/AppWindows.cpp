/*
 * Ties four window names to factories, so a window is built when its factory runs; both guides
 * share one viewer class and differ in page kind.
 */
#include "app/AppWindows.h"

#include "app/GuideViewer.h"
#include "app/Hakkinda.h"
#include "app/Sabit.h"
#include "ui/WindowRegistry.h"

void registerAppWindows()
{
    WindowRegistry::add(QStringLiteral("Sabit"), [] { return new Sabit; });
    WindowRegistry::add(QStringLiteral("Klavuz"), [] { return new GuideViewer(GuidePage::Kind::Fis); });
    WindowRegistry::add(QStringLiteral("Klavuz2"),
                        [] { return new GuideViewer(GuidePage::Kind::Defter); });
    WindowRegistry::add(QStringLiteral("Hakkinda"), [] { return new Hakkinda; });
}
