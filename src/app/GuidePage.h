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

// The explanations of the numbered callouts, in number order.
QStringList callouts(Kind kind);

// The page box: white, with the guide picture at its top left.
QImage page(Kind kind);

} // namespace GuidePage
