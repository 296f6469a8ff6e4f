#pragma once

#include "common/PageLayer.h"

#include <QString>
#include <QStringList>
#include <QVector>

// What a reader would see wrong on a drawn printout: a text a rule runs
// through, a text over another text, a text cut at its box or off the
// printable area, and a page with nothing on it. One line a finding: the page,
// the text and where it stands (twips).
namespace PrintFit {

struct Options {
    // Rules a form leaves undrawn but its columns keep (a table whose column
    // rules stop under its heading): they count as drawn, on every page.
    QVector<PageLayer::LineItem> columns;
    // Texts before this one (a blank form's captions) are checked only as
    // obstacles to the others.
    qsizetype firstText = 0;
};

QStringList check(const PageLayer &page, const Options &options = {});

// Draws what the layer recorded (texts in their fonts, rules) into a PDF file,
// to look at a printout taken by a test: wrapped texts wrap in their boxes,
// letter spacing, dotted rules and pictures are not kept.
bool savePdf(const PageLayer &page, const QString &path);

} // namespace PrintFit
