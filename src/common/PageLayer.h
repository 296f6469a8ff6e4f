#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QSize>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// Everything Kormelis prints goes through this layer: text at positions given
// in twips (1440 to the inch) or in millimetres, fonts, lines and boxes, page
// breaks and the end or abort of a document. The same drawing code serves the
// printer, the print preview and PDF files, since each is a paged paint device.
//
// Positions are measured from the top left corner of the printable area. Text is
// placed with its top at the given y, as a printer's current position works.
//
// Every drawn text is also recorded (page, position, font), so tests can check a
// printout without a printer; a layer made without a device only records. A
// layer that draws on a printer or PDF keeps the records of the page it is
// drawing only (what follows a list on its last page is placed by them).
class PageLayer {
public:
    static constexpr double TwipsPerInch = 1440.0;
    static constexpr double TwipsPerMm = 56.5;  // the program's own millimetre, used by every printout

    struct TextItem {
        int page = 0;       // 0-based
        double x = 0;       // twips
        double y = 0;       // twips, top of the text
        QString text;
        double pointSize = 0;
        bool bold = false;
        bool underline = false;
        double width = 0;   // twips, as measured when drawn
        double height = 0;  // twips: one line of the font (the lines drawn, when wrapped)
        bool cut = false;   // drawn in a box too small for it: part of it is not on the page
        QString family;     // the font's family
    };
    struct LineItem {
        int page = 0;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // twips
    };
    struct ImageItem {
        int page = 0;
        double x = 0, y = 0, w = 0, h = 0;  // twips
        QSize pixels;                       // size of the image drawn
    };

    // Records only (tests, measuring). Page size A4 in the given orientation.
    explicit PageLayer(QPageLayout::Orientation orientation = QPageLayout::Portrait);
    // Draws on the device (a QPrinter or QPdfWriter that is already set up) and records.
    explicit PageLayer(QPagedPaintDevice *device);
    // Draws with a painter that is already active (an image shown on screen) and
    // records. The painter's origin is the corner of the printable area and its
    // device's resolution gives the scale; the page is A4 with the same margins
    // as a recording layer. newPage() moves the painter one A4 page down, so
    // the pages of a picture stand one below the other. Text is laid out
    // at printer resolution and scaled down, so a screen preview breaks and
    // places every text exactly as the printer and the PDF do.
    explicit PageLayer(QPainter *painter, QPageLayout::Orientation orientation = QPageLayout::Portrait);
    ~PageLayer();
    PageLayer(const PageLayer &) = delete;
    PageLayer &operator=(const PageLayer &) = delete;

    // Font: family, size and styles stay until changed, like a printer's font.
    void setFontFamily(const QString &family);
    void setFontSize(double pointSize);
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);

    void textAt(double xTwips, double yTwips, const QString &text);
    void textAtMm(double xMm, double yMm, const QString &text);
    // Text inside a box (twips), aligned with Qt::Alignment flags; cut at the box edge.
    void textInBox(double xTwips, double yTwips, double wTwips, double hTwips, const QString &text,
                   int alignment = Qt::AlignLeft | Qt::AlignVCenter, bool wrap = false);
    // Says that the text drawn last is not whole: a value cut short to keep to its box.
    void markLastCut();
    double textWidth(const QString &text) const;  // twips, in the current font
    double lineHeight() const;                    // twips, in the current font

    void line(double x1, double y1, double x2, double y2, double widthTwips = 0);
    // The same with a pen style (Qt::DotLine for the dotted rules of a form).
    void line(double x1, double y1, double x2, double y2, double widthTwips, Qt::PenStyle style);
    void rect(double x, double y, double w, double h, double widthTwips = 0);
    void fillRect(double x, double y, double w, double h, const QColor &color);
    // An image stretched into a box (twips).
    void image(double x, double y, double w, double h, const QImage &image);

    void newPage();
    // Finishes the document; false when the device reported a failure.
    bool end();
    // Stops the document as failed: nothing more is drawn and end() reports the
    // failure. Pages the device has already taken stay with it.
    void abort();

    // Called as each new page begins, with its number (0-based); a false
    // answer stops the document there as stopped by the user: nothing more is
    // drawn, end() reports it and stopped() says so.
    void setPageStarted(std::function<bool(int page)> pageStarted) { m_pageStarted = std::move(pageStarted); }
    bool stopped() const { return m_stopped; }

    bool failed() const { return m_failed; }
    QString errorText() const { return m_error; }
    bool hasDevice() const { return m_device != nullptr; }
    int pageCount() const { return m_page + 1; }
    int currentPage() const { return m_page; }
    // Size of the printable area in twips.
    double pageWidth() const { return m_pageWidth; }
    double pageHeight() const { return m_pageHeight; }

    const QVector<TextItem> &texts() const { return m_texts; }
    const QVector<LineItem> &lines() const { return m_lines; }
    const QVector<ImageItem> &images() const { return m_images; }
    // All texts of one page, joined in the order drawn (for quick checks).
    QStringList textsOnPage(int page) const;

    // Runs draw on a PDF file at path (A4). False with errorText when the file cannot be written.
    using DrawFn = std::function<void(PageLayer &)>;
    static bool renderPdf(const QString &path, const DrawFn &draw,
                          QPageLayout::Orientation orientation = QPageLayout::Portrait,
                          QString *errorText = nullptr, const QString &title = QString());

private:
    double toDevX(double twips) const;
    double toDevY(double twips) const;
    void applyFont();
    const QFontMetricsF &metrics() const;
    void fail(const QString &why);

    QPagedPaintDevice *m_device = nullptr;
    QPaintDevice *m_target = nullptr;         // gives the resolution of positions and text measures
    double m_fontScale = 1;                   // a lent painter's fonts are enlarged by this, its drawing scaled down
    std::unique_ptr<QPainter> m_ownPainter;   // opened on m_device
    QPainter *m_painter = nullptr;            // m_ownPainter, or a painter lent by the caller
    QFont m_font;
    mutable std::optional<QFontMetricsF> m_metrics;  // of m_font on m_target
    int m_page = 0;
    bool m_failed = false;
    bool m_stopped = false;
    bool m_ended = false;
    std::function<bool(int)> m_pageStarted;
    QString m_error;
    double m_pageWidth = 0;
    double m_pageHeight = 0;
    QVector<TextItem> m_texts;
    QVector<LineItem> m_lines;
    QVector<ImageItem> m_images;
};
