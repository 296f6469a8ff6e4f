#pragma once

#include "common/PageLayer.h"

#include <functional>

// A banded report drawn on the page layer: a report header on the first page,
// a page header on every page (it is told the page number and the number of
// pages), one detail band per row, a page footer closing the rows of every
// page and a report footer after the last row. The bands have fixed heights
// in twips; a band draws itself at the y it is given. The layout is worked
// out before anything is drawn, so every page header knows the page count.
//
// A page holds its header bands, as many detail bands as fit above the page
// footer, and the page footer right under its last row; the report footer
// follows the last page footer, or comes on a page of its own (with its page
// header) when it would not fit there.
class BandedReport {
public:
    using Band = std::function<void(PageLayer &, double y)>;
    using PageHeader = std::function<void(PageLayer &, double y, int page, int pages)>;
    using Detail = std::function<void(PageLayer &, double y, int row)>;

    void setReportHeader(double height, Band draw) { m_reportHeader = {height, std::move(draw)}; }
    void setPageHeader(double height, PageHeader draw) { m_pageHeaderHeight = height; m_pageHeader = std::move(draw); }
    void setDetail(double height, int rows, Detail draw) { m_detailHeight = height; m_rows = rows; m_detail = std::move(draw); }
    void setPageFooter(double height, Band draw) { m_pageFooter = {height, std::move(draw)}; }
    void setReportFooter(double height, Band draw) { m_reportFooter = {height, std::move(draw)}; }

    // Pages the report takes on a page of the given printable height (twips).
    int pageCount(double pageHeight) const;
    // Draws the whole report on the layer (new pages as needed).
    void draw(PageLayer &page) const;

private:
    struct Layout {
        QVector<int> firstRow;   // first row of each page
        int reportFooterPage = 0;
    };
    Layout layout(double pageHeight) const;

    struct FixedBand {
        double height = 0;
        Band draw;
    };
    FixedBand m_reportHeader;
    double m_pageHeaderHeight = 0;
    PageHeader m_pageHeader;
    double m_detailHeight = 0;
    int m_rows = 0;
    Detail m_detail;
    FixedBand m_pageFooter;
    FixedBand m_reportFooter;
};
