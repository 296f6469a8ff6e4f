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
    using Bant = std::function<void(PageLayer &, double y)>;
    using SayfaBasi = std::function<void(PageLayer &, double y, int page, int pages)>;
    using Detay = std::function<void(PageLayer &, double y, int row)>;

    void setRaporBasi(double height, Bant draw) { m_raporBasi = {height, std::move(draw)}; }
    void setSayfaBasi(double height, SayfaBasi draw) { m_sayfaBasiH = height; m_sayfaBasi = std::move(draw); }
    void setDetay(double height, int rows, Detay draw) { m_detayH = height; m_rows = rows; m_detay = std::move(draw); }
    void setSayfaSonu(double height, Bant draw) { m_sayfaSonu = {height, std::move(draw)}; }
    void setRaporSonu(double height, Bant draw) { m_raporSonu = {height, std::move(draw)}; }

    // Pages the report takes on a page of the given printable height (twips).
    int sayfaSayisi(double pageHeight) const;
    // Draws the whole report on the layer (new pages as needed).
    void ciz(PageLayer &page) const;

private:
    struct Yerlesim {
        QVector<int> ilkSatir;   // first row of each page
        int raporSonuSayfasi = 0;
    };
    Yerlesim yerlestir(double pageHeight) const;

    struct Sabit {
        double height = 0;
        Bant draw;
    };
    Sabit m_raporBasi;
    double m_sayfaBasiH = 0;
    SayfaBasi m_sayfaBasi;
    double m_detayH = 0;
    int m_rows = 0;
    Detay m_detay;
    Sabit m_sayfaSonu;
    Sabit m_raporSonu;
};
