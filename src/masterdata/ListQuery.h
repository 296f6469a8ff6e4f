#pragma once

#include <QString>
#include <QVariantList>

// A list statement and its bound values, built by a store from the user's
// filters; the window runs it for its grid (lazily) and the printout reads the same rows.
struct ListQuery {
    QString sql;
    QVariantList binds;
};
