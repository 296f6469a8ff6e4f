/*
 * Works in two passes: layout() assigns rows to pages by adding up band heights, then draw() walks
 * those pages with the same heights. Both must advance y alike, or bands would land where the
 * layout did not count them.
 */
#include "reports/BandedReport.h"

#include <algorithm>

BandedReport::Layout BandedReport::layout(double pageHeight) const
{
    Layout out;
    const double detay = std::max(m_detailHeight, 1.0);
    int row = 0;
    int page = 0;
    // With a page of 1000, both headers and the page footer 100 and rows of 200, y starts at 200
    // and three rows fit; the next page starts at 100 and takes four.
    double y = m_reportHeader.height + m_pageHeaderHeight;
    out.firstRow.append(0);
    while (row < m_rows) {
        // At least one row a page, so a page too small still ends.
        if (y + detay + m_pageFooter.height > pageHeight && row > out.firstRow.at(page)) {
            ++page;
            out.firstRow.append(row);
            y = m_pageHeaderHeight;
        }
        y += detay;
        ++row;
    }
    if (y + m_reportFooter.height + m_pageFooter.height > pageHeight && (m_rows > 0 || page > 0)) {
        ++page;
        // This page starts at m_rows, so its row range is empty. A report without rows keeps its
        // footer on the first page.
        out.firstRow.append(m_rows);
    }
    out.reportFooterPage = page;
    return out;
}

int BandedReport::pageCount(double pageHeight) const
{
    return layout(pageHeight).firstRow.size();
}

void BandedReport::draw(PageLayer &page) const
{
    const Layout l = layout(page.pageHeight());
    const int pages = l.firstRow.size();
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            page.newPage();
        double y = 0;
        if (p == 0 && m_reportHeader.draw) {
            m_reportHeader.draw(page, y);
            y += m_reportHeader.height;
        } else if (p == 0) {
            y += m_reportHeader.height;
        }
        if (m_pageHeader)
            m_pageHeader(page, y, p + 1, pages);
        y += m_pageHeaderHeight;
        const int last = p + 1 < pages ? l.firstRow.at(p + 1) : m_rows;
        for (int row = l.firstRow.at(p); row < last; ++row) {
            if (m_detail)
                m_detail(page, y, row);
            y += m_detailHeight;
        }
        if (m_pageFooter.draw)
            m_pageFooter.draw(page, y);
        y += m_pageFooter.height;
        if (p == l.reportFooterPage && m_reportFooter.draw)
            m_reportFooter.draw(page, y);
    }
}
