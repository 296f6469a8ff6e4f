#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// The program's windows as the officer reaches them from the main window (and
// from there: records loaded, the windows they open), over data with long values.
namespace ProgramWindows {

// Writes the data into the open test data folder (the working year given).
void fillData(int year);

// A window: how the officer opens it, and what the officer has done in it
// before it is looked at. No opener: the main window itself.
struct Case {
    QString name;
    std::function<QWidget *()> open;
};

QList<Case> cases();

} // namespace ProgramWindows
