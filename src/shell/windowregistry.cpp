#include "shell/windowregistry.h"

#include "core/goodskinds.h"

#include <QCoreApplication>

#include <optional>
#include <stdexcept>

namespace stok {

WindowRegistry::WindowRegistry()
{
    // The windows of one goods kind put the kind's text into their caption.
    struct Row
    {
        int access;
        const char *className;
        const char *caption;
        Kind kind;
        std::optional<GoodsKind> goods;
        bool once = false;
        bool atLogin = false;
    };
    static const Row rows[] = {
        {1, "TFrSetupMenu", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Set Up Menu"), Kind::Dialog},
        {2, "TfrSetUpPeriode", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Setup Periode"),
         Kind::Dialog},
        {5, "TFrLockPeriod", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Lock Periode"),
         Kind::Dialog},
        {6, "TfrSetUpPerusahaan", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Setup Perusahaan"),
         Kind::Dialog},
        {7, "TFrBackup", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Backup Data"), Kind::Dialog},
        {11, "TFrGroup", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Group"), Kind::Child},
        {12, "TFrSGroup", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Sub Group"), Kind::Child},
        {13, "TFrBarang", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Master %1"), Kind::Child,
         GoodsKind::Dasar},
        {14, "TFrCustomer", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Customer"), Kind::Child},
        {15, "TFrSupplier", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Supplier"), Kind::Child},
        {16, "TFrBarangJadi", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Master Barang jadi"),
         Kind::Child},
        {17, "TFrBarangRakit1", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Master Barang Rakit I"),
         Kind::Child},
        {18, "TFrBarangRakit2", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Master %1"), Kind::Child,
         GoodsKind::Rakit2},
        {19, "TFrController", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Controller"), Kind::Child},
        {21, "TFrBeli", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Pembelian"), Kind::Child},
        {22, "TFrJual", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Penjualan"), Kind::Child},
        {23, "TFrRBeli", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Retur Pembelian"), Kind::Child},
        {24, "TFrRJual", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Retur Penjualan"), Kind::Child},
        {25, "TFrProduksiBarangJadi", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Produksi %1"),
         Kind::Child, GoodsKind::Jadi},
        {26, "TFrProduksiBarangRakit1", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Produksi %1"),
         Kind::Child, GoodsKind::Rakit1},
        {27, "TFrProduksiBarangRakit2", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Produksi %1"),
         Kind::Child, GoodsKind::Rakit2},
        {28, "TFrSO", QT_TRANSLATE_NOOP("stok::WindowRegistry", "SO"), Kind::Child},
        {29, "TFrJatuhTempoCust",
         QT_TRANSLATE_NOOP("stok::WindowRegistry",
                           "Jatuh Tempo Pembayaran / Saldo Piutang Customer"),
         Kind::Child},
        {31, "TFrReportBeli", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Pembelian"),
         Kind::Dialog},
        {32, "TFrReportJual", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Penjualan"),
         Kind::Dialog},
        {33, "TFrReportReturBeli",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Retur Pembelian"), Kind::Dialog},
        {34, "TFrReportReturJual",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Retur Penjualan"), Kind::Dialog},
        {35, "TFrReportPrdBarangJadi",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Produksi %1"), Kind::Dialog,
         GoodsKind::Jadi},
        {36, "TFrReportPrdBarangRakit1",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Produksi %1"), Kind::Dialog,
         GoodsKind::Rakit1},
        {37, "TFrReportPrdBarangRakit2",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Produksi %1"), Kind::Dialog,
         GoodsKind::Rakit2},
        {38, "TFrReportSO", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan SO"), Kind::Dialog},
        {39, "TFrReportJatuhTempoCust",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Saldo Piutang Customer"), Kind::Dialog},
        {41, "TFrInfo", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Informasi Barang"), Kind::Child},
        {42, "TFrHitungUlang",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Proses Hitung Ulang Stock & Harga Rata-Rata"),
         Kind::Dialog},
        {43, "TFrDaftarHargaTerakhir",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Daftar Harga Terakhir"), Kind::Child},
        {44, "TFrReportUmurPiutang",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Umur Piutang"), Kind::Dialog},
        {47, "TFrReportPlafondLewat",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Melebihi Plafond"), Kind::Dialog},
        {.access = 48,
         .className = "TFrDashboard",
         .caption = QT_TRANSLATE_NOOP("stok::WindowRegistry", "Dashboard"),
         .kind = Kind::Child,
         .once = true,
         .atLogin = true},
        {51, "TFrKoreksiBarangDasar", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Koreksi Stock %1"),
         Kind::Child, GoodsKind::Dasar},
        {52, "TFrKoreksiBarangRakit1",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Koreksi Stock %1"), Kind::Child,
         GoodsKind::Rakit1},
        {53, "TFrKoreksiBarangRakit2",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Koreksi Stock %1"), Kind::Child,
         GoodsKind::Rakit2},
        {54, "TFrKoreksiBarangJadi", QT_TRANSLATE_NOOP("stok::WindowRegistry", "Koreksi Stock %1"),
         Kind::Child, GoodsKind::Jadi},
        {56, "TFrReportKoreksiBarang",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Koreksi %1"), Kind::Dialog,
         GoodsKind::Dasar},
        {57, "TFrReportKoreksiBarangRakit1",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Koreksi %1"), Kind::Dialog,
         GoodsKind::Rakit1},
        {58, "TFrReportKoreksiBarangRakit2",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Koreksi %1"), Kind::Dialog,
         GoodsKind::Rakit2},
        {59, "TFrReportKoreksiBarangJadi",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Koreksi %1"), Kind::Dialog,
         GoodsKind::Jadi},
        {.access = 391,
         .className = "TFrCetakPPN",
         .caption = QT_TRANSLATE_NOOP("stok::WindowRegistry", "Informasi Barang"),
         .kind = Kind::Child,
         .once = true},
    };
    for (const Row &r : rows)
        m_entries.emplace(r.access, Entry{r.access,
                                          QString::fromLatin1(r.className),
                                          r.caption,
                                          r.goods,
                                          r.kind,
                                          r.once,
                                          r.atLogin,
                                          {}});
}

QString WindowRegistry::Entry::caption() const
{
    const QString text = QCoreApplication::translate("stok::WindowRegistry", captionText);
    return goods ? text.arg(QCoreApplication::translate("stok::GoodsKinds", goodsKind(*goods).text))
                 : text;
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
