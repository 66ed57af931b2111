#include "shell/windowregistry.h"

#include "core/goodskinds.h"

#include <optional>
#include <stdexcept>

namespace stok {

WindowRegistry::WindowRegistry()
{
    // The windows of one goods kind append the kind's text to their caption.
    struct Row
    {
        int access;
        const char *className;
        const char *caption;
        Kind kind;
        std::optional<GoodsKind> goods;
        bool once = false;
    };
    static const Row rows[] = {
        {1, "TFrSetupMenu", "Set Up Menu", Kind::Dialog},
        {2, "TfrSetUpPeriode", "Setup Periode", Kind::Dialog},
        {5, "TFrLockPeriod", "Lock Periode", Kind::Dialog},
        {6, "TfrSetUpPerusahaan", "Setup Perusahaan", Kind::Dialog},
        {7, "TFrBackup", "Backup Data", Kind::Dialog},
        {11, "TFrGroup", "Group", Kind::Child},
        {12, "TFrSGroup", "Sub Group", Kind::Child},
        {13, "TFrBarang", "Master ", Kind::Child, GoodsKind::Dasar},
        {14, "TFrCustomer", "Customer", Kind::Child},
        {15, "TFrSupplier", "Supplier", Kind::Child},
        {16, "TFrBarangJadi", "Master Barang jadi", Kind::Child},
        {17, "TFrBarangRakit1", "Master Barang Rakit I", Kind::Child},
        {18, "TFrBarangRakit2", "Master ", Kind::Child, GoodsKind::Rakit2},
        {19, "TFrController", "Controller", Kind::Child},
        {21, "TFrBeli", "Pembelian", Kind::Child},
        {22, "TFrJual", "Penjualan", Kind::Child},
        {23, "TFrRBeli", "Retur Pembelian", Kind::Child},
        {24, "TFrRJual", "Retur Penjualan", Kind::Child},
        {25, "TFrProduksiBarangJadi", "Produksi ", Kind::Child, GoodsKind::Jadi},
        {26, "TFrProduksiBarangRakit1", "Produksi ", Kind::Child, GoodsKind::Rakit1},
        {27, "TFrProduksiBarangRakit2", "Produksi ", Kind::Child, GoodsKind::Rakit2},
        {28, "TFrSO", "SO", Kind::Child},
        {29, "TFrJatuhTempoCust", "Jatuh Tempo Pembayaran / Saldo Piutang Customer", Kind::Child},
        {31, "TFrReportBeli", "Laporan Pembelian", Kind::Dialog},
        {32, "TFrReportJual", "Laporan Penjualan", Kind::Dialog},
        {33, "TFrReportReturBeli", "Laporan Retur Pembelian", Kind::Dialog},
        {34, "TFrReportReturJual", "Laporan Retur Penjualan", Kind::Dialog},
        {35, "TFrReportPrdBarangJadi", "Laporan Produksi ", Kind::Dialog, GoodsKind::Jadi},
        {36, "TFrReportPrdBarangRakit1", "Laporan Produksi ", Kind::Dialog, GoodsKind::Rakit1},
        {37, "TFrReportPrdBarangRakit2", "Laporan Produksi ", Kind::Dialog, GoodsKind::Rakit2},
        {38, "TFrReportSO", "Laporan SO", Kind::Dialog},
        {39, "TFrReportJatuhTempoCust", "Laporan Saldo Piutang Customer", Kind::Dialog},
        {41, "TFrInfo", "Informasi Barang", Kind::Child},
        {42, "TFrHitungUlang", "Proses Hitung Ulang Stock & Harga Rata-Rata", Kind::Dialog},
        {43, "TFrDaftarHargaTerakhir", "Daftar Harga Terakhir", Kind::Child},
        {51, "TFrKoreksiBarangDasar", "Koreksi Stock ", Kind::Child, GoodsKind::Dasar},
        {52, "TFrKoreksiBarangRakit1", "Koreksi Stock ", Kind::Child, GoodsKind::Rakit1},
        {53, "TFrKoreksiBarangRakit2", "Koreksi Stock ", Kind::Child, GoodsKind::Rakit2},
        {54, "TFrKoreksiBarangJadi", "Koreksi Stock ", Kind::Child, GoodsKind::Jadi},
        {56, "TFrReportKoreksiBarang", "Laporan Koreksi ", Kind::Dialog, GoodsKind::Dasar},
        {57, "TFrReportKoreksiBarangRakit1", "Laporan Koreksi ", Kind::Dialog, GoodsKind::Rakit1},
        {58, "TFrReportKoreksiBarangRakit2", "Laporan Koreksi ", Kind::Dialog, GoodsKind::Rakit2},
        {59, "TFrReportKoreksiBarangJadi", "Laporan Koreksi ", Kind::Dialog, GoodsKind::Jadi},
        {.access = 391,
         .className = "TFrCetakPPN",
         .caption = "Informasi Barang",
         .kind = Kind::Child,
         .once = true},
    };
    for (const Row &r : rows)
        m_entries.emplace(
            r.access,
            Entry{r.access,
                  QString::fromLatin1(r.className),
                  QString::fromUtf8(r.caption) +
                      (r.goods ? QString::fromLatin1(goodsKind(*r.goods).text) : QString()),
                  r.kind,
                  r.once,
                  {}});
}

WindowRegistry &WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

const WindowRegistry::Entry *WindowRegistry::find(int access) const
{
    const auto it = m_entries.find(access);
    return it == m_entries.end() ? nullptr : &it->second;
}

void WindowRegistry::setFactory(int access, Factory factory)
{
    const auto it = m_entries.find(access);
    if (it == m_entries.end())
        throw std::invalid_argument("access code without a window");
    it->second.create = std::move(factory);
}

} // namespace stok
