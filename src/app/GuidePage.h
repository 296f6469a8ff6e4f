#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

// The pages of the two guides: a drawing of one of the program's windows with
// numbered callouts that explain its fields, keys and buttons. Each page is
// drawn by the program, at the top left of a white page box larger than it.
namespace GuidePage {

enum class Kind {
    Fis,     // preparing a voucher
    Defter,  // ledgers, schedules and reports
};

// Size of the whole page box in twips and in screen pixels (15 twips to the pixel).
QSize boxTwips(Kind kind);
QSize boxPixels(Kind kind);
// Size of the guide picture in pixels.
QSize pictureSize(Kind kind);

// What the voucher guide's picture shows of the voucher window, with the
// window's own captions (trimmed) in the window's own order.
struct WindowPicture {
    QList<QStringList> fieldRows;   // captions over the header boxes, row by row, left to right
    QStringList labels;             // title, variant, the hint lines under the grid, the totals
    QStringList columns;            // entry-grid headings of a receipt, left to right
    QList<QStringList> buttonRows;  // the header's buttons, then the panel's two rows
};
WindowPicture fisWindow();

// The explanations of the numbered callouts, in number order.
QStringList callouts(Kind kind);

// The page box: white, with the guide picture at its top left.
QImage page(Kind kind);

} // namespace GuidePage
