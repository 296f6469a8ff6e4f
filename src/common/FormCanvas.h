#pragma once

#include "common/PageLayer.h"

#include <QString>
#include <QVector>

// A value of a document: where it stands (document units) and in which size.
struct PlacedText {
    double x = 0, y = 0, size = 9;
    QString text;
    double rightPx = 0;  // the rule that ends the value's cell (picture pixels); 0: none
};

// A printed form on the page layer. The form lies 565 twips right of and below
// the corner of the printable area, at the scale of the old form pictures:
// one picture pixel is 15 twips. The form itself (frames, rules, captions) is
// drawn in those pixels; the values are printed in the document's own units,
// one vertical unit being a twip and one horizontal unit a little more
// (xUnit twips), counted from the form's top-left corner.
class FormCanvas {
public:
    static constexpr double Offset = 565;        // twips from the printable corner
    static constexpr double TwipsPerPixel = 15;
    static constexpr double VoucherXUnit = 1.010266;
    static constexpr double RequisitionXUnit = 1.010267;

    FormCanvas(PageLayer &layer, double xUnit);

    PageLayer &layer() { return m_layer; }

    // ---- values, in document units ----
    static double pageX(double x, double xUnit) { return Offset + x * xUnit; }
    static double pageY(double y) { return Offset + y; }
    // Height of one printed line in the given size: where the next line starts.
    static double lineHeight(double pointSize) { return pointSize * 25.0; }

    void setFontSize(double pointSize);
    void setBold(bool on);
    // Text with its top-left corner at (x, y).
    void print(double x, double y, const QString &text);
    // Each value in its own size, not bold.
    void printAll(const QVector<PlacedText> &values);
    // A whole number as the documents print numbers: a blank (the sign's place) before it and one after.
    void printNumber(double x, double y, qint64 number);

    // ---- values inside the cells of the form ----
    // The cells are bounded by the form's rules (picture pixels); a value keeps
    // CellPad twips away from them. Its top stays at y (document units).
    static constexpr double CellPad = 30;
    // A figure or short text in its cell, aligned left, right (a column of
    // figures then ends at one edge) or centred; set smaller until it fits.
    void printFitted(double leftPx, double rightPx, double y, const QString &text,
                     Qt::Alignment alignment);
    // A text starting CellPad right of the rule at leftPx, set smaller when too
    // wide (down to a least legible size) and cut only where it would still
    // reach the rule at rightPx; a cut text is recorded as cut.
    void printCut(double leftPx, double rightPx, double y, const QString &text);
    // The same from a position of its own (document units).
    void printCutAt(double x, double rightPx, double y, const QString &text);
    // Where a rule of the form stands, in document units.
    double docX(double pixelX) const { return pixelX * TwipsPerPixel / m_xUnit; }

    // ---- the blank form, in picture pixels ----
    void hline(double y, double x1, double x2);
    void vline(double x, double y1, double y2);
    void dottedH(double y, double x1, double x2);
    void dottedV(double x, double y1, double y2);
    void frame(double x1, double y1, double x2, double y2);
    // A caption whose capital letters start at (x, y).
    void caption(double x, double y, const QString &text, double pointSize, bool bold = false);
    // A caption centred between x1 and x2.
    void captionCentred(double x1, double x2, double y, const QString &text, double pointSize,
                        bool bold = false);
    // A caption spread over x1..x2 by widening the gaps between its letters. Titles
    // are widened a little only, so a PDF of the form still reads them as words;
    // fillBand sets the letters one by one over the whole band, evenly apart.
    void captionSpread(double x1, double x2, double y, const QString &text, double pointSize,
                       bool bold = true, bool fillBand = false);

private:
    double px(double x) const { return Offset + x * TwipsPerPixel; }
    double py(double y) const { return Offset + y * TwipsPerPixel; }
    void captionFont(double pointSize, bool bold);
    // Sets the value font small enough for text to fit in width twips (not below a
    // legible least size); returns the text's width then.
    double fitFont(const QString &text, double width, double leastSize = 4);
    static constexpr double CutLeastSize = 4;
    void restoreFont();

    PageLayer &m_layer;
    double m_xUnit;
    double m_pointSize = 8.25;
    bool m_bold = false;
};
