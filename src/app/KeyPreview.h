#pragma once

#include <QWidget>

// The window sees every key before its focused control: the filter is put on
// the window and on every widget in it (call after the controls are built).
inline void installKeyPreview(QWidget *window, QObject *filter)
{
    window->installEventFilter(filter);
    const QList<QWidget *> children = window->findChildren<QWidget *>();
    for (QWidget *child : children)
        child->installEventFilter(filter);
}
