#include "reports/BandedReport.h"

#include <algorithm>

BandedReport::Yerlesim BandedReport::yerlestir(double pageHeight) const
{
    Yerlesim out;
    const double detay = std::max(m_detayH, 1.0);
    int row = 0;
    int page = 0;
    double y = m_raporBasi.height + m_sayfaBasiH;
    out.ilkSatir.append(0);
    while (row < m_rows) {
        // At least one row a page, so a page too small still ends.
        if (y + detay + m_sayfaSonu.height > pageHeight && row > out.ilkSatir.at(page)) {
            ++page;
            out.ilkSatir.append(row);
            y = m_sayfaBasiH;
        }
        y += detay;
        ++row;
    }
    if (y + m_raporSonu.height + m_sayfaSonu.height > pageHeight && (m_rows > 0 || page > 0)) {
        ++page;
        out.ilkSatir.append(m_rows);
    }
    out.raporSonuSayfasi = page;
    return out;
}

int BandedReport::sayfaSayisi(double pageHeight) const
{
    return yerlestir(pageHeight).ilkSatir.size();
}

void BandedReport::ciz(PageLayer &page) const
{
    const Yerlesim l = yerlestir(page.pageHeight());
    const int pages = l.ilkSatir.size();
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            page.newPage();
        double y = 0;
        if (p == 0 && m_raporBasi.draw) {
            m_raporBasi.draw(page, y);
            y += m_raporBasi.height;
        } else if (p == 0) {
            y += m_raporBasi.height;
        }
        if (m_sayfaBasi)
            m_sayfaBasi(page, y, p + 1, pages);
        y += m_sayfaBasiH;
        const int last = p + 1 < pages ? l.ilkSatir.at(p + 1) : m_rows;
        for (int row = l.ilkSatir.at(p); row < last; ++row) {
            if (m_detay)
                m_detay(page, y, row);
            y += m_detayH;
        }
        if (m_sayfaSonu.draw)
            m_sayfaSonu.draw(page, y);
        y += m_sayfaSonu.height;
        if (p == l.raporSonuSayfasi && m_raporSonu.draw)
            m_raporSonu.draw(page, y);
    }
}
