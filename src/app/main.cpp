/*
 * Calls keepFreedMemory before Qt starts, then returns the result of Startup::run.
 */
#include "common/ProcessMemory.h"
#include "app/Startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    ProcessMemory::keepFreedMemory();
    QApplication app(argc, argv);
    return Startup::run(app);
}
