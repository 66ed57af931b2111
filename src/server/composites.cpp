#include "server/goods.h"

#include "database/database.h"
#include "database/procedures.h"

namespace stok::server {

namespace {

struct Family
{
    const char *procedure;
    GoodsKind kind;
    const char *lines; // bill of materials table
    // Component kinds the list may hold, with the master each names.
    struct Allowed
    {
        const char *text;
        GoodsKind kind;
    };
    std::vector<Allowed> allowed;
};

const std::vector<Family> &families()
{
    static const std::vector<Family> all = {
        {"sp_barangJadi",
         GoodsKind::Jadi,
         "dbBarangJadidet",
         {{"Barang Rakit", GoodsKind::Rakit1}, {"Barang Dasar", GoodsKind::Dasar}}},
        {"sp_barangRakit1",
         GoodsKind::Rakit1,
         "dbBarangRakit1det",
         {{"Barang Dasar", GoodsKind::Dasar}}},
        {"sp_barangRakit2",
         GoodsKind::Rakit2,
         "dbBarangRakit2det",
         {{"Barang Rakit I", GoodsKind::Rakit1}, {"Barang Dasar", GoodsKind::Dasar}}},
    };
    return all;
}

// Positions of the arguments, in the declared order.
enum Arg {
    Mode,
    Code,
    Name,
    Aktif,
    KodeBrg,
    TipeKodeBrg,
    Qnt,
    IsSave,
    TglInput,
    IdUser,
    HrgBeli,
    HrgJual,
    TotBeli,
    TotJual,
    Sat1
};

void addLine(ProcedureCall &c, const Family &f, const QString &code)
{
    Database &db = c.db();
    const QVariantList &a = c.args();
    const QString component = a.at(KodeBrg).toString();
    const QString kindText = a.at(TipeKodeBrg).toString();
    const Family::Allowed *allowed = nullptr;
    for (const Family::Allowed &k : f.allowed) {
        if (kindText.compare(QLatin1String(k.text), Qt::CaseInsensitive) == 0)
            allowed = &k;
    }
    if (!allowed)
        throw DatabaseError(QStringLiteral("Jenis komponen %1 tidak dikenal").arg(kindText));
    const GoodsTables &source = tablesOf(allowed->kind);
    if (!exists(db,
                QStringLiteral("select 1 from %1 where %2=:0")
                    .arg(QLatin1String(source.master), QLatin1String(source.code)),
                {component}))
        throw DatabaseError(QStringLiteral("Komponen %1 tidak ada").arg(component));
    // An item cannot be made of itself, directly or through a level-I component.
    const bool self = component.compare(code, Qt::CaseInsensitive) == 0;
    const bool throughLevelOne =
        allowed->kind == GoodsKind::Rakit1 &&
        exists(
            db,
            QStringLiteral("select 1 from dbBarangRakit1det where KodeBrgRakit1=:0 and KodeBrg=:1"),
            {component, code});
    if (self || throughLevelOne)
        throw DatabaseError(
            QStringLiteral("Barang tidak boleh menjadi komponen dirinya sendiri !"));

    const GoodsTables &own = tablesOf(f.kind);
    const QString lines = QLatin1String(f.lines);
    if (exists(db,
               QStringLiteral("select 1 from %1 where %2=:0 and KodeBrg=:1")
                   .arg(lines, QLatin1String(own.code)),
               {code, component}))
        return; // one line per component
    db.exec(QStringLiteral("insert into %1(%2, KodeBrg, TipeKodeBrg, Qnt, HRGBELI_1, HRGJUAL_1, "
                           "isSave, TglInput, IDUser) values (:0, :1, :2, :3, :4, :5, 'N', :6, :7)")
                .arg(lines, QLatin1String(own.code)),
            {code, component, QLatin1String(allowed->text),
             a.at(Qnt).isNull() ? QVariant(1) : a.at(Qnt), a.at(HrgBeli), a.at(HrgJual),
             a.at(TglInput), a.at(IdUser)});
}

void saveHeader(ProcedureCall &c, const Family &f, const QString &code)
{
    const QVariantList &a = c.args();
    const GoodsTables &own = tablesOf(f.kind);
    const QString master = QLatin1String(own.master);
    const QString codeCol = QLatin1String(own.code);
    const QString nameCol = QStringLiteral("Nama") + codeCol.mid(4);
    const QVariant aktif = a.at(Aktif).isNull() ? QVariant(0) : a.at(Aktif);
    const QVariant zero = 0;
    const QVariantList values{a.at(Name),
                              aktif,
                              a.at(Sat1),
                              a.at(TotBeli).isNull() ? zero : a.at(TotBeli),
                              a.at(TotJual).isNull() ? zero : a.at(TotJual),
                              a.at(TglInput),
                              a.at(IdUser),
                              code};
    const int changed =
        c.db().exec(QStringLiteral("update %1 set %2=:0, Aktif=:1, SAT1=:2, HRGBELI_1=:3, "
                                   "HRGJUAL_1=:4, TglInput=:5, IDUser=:6 where %3=:7")
                        .arg(master, nameCol, codeCol),
                    values);
    if (changed == 0)
        c.db().exec(
            QStringLiteral("insert into %1(%2, Aktif, SAT1, HRGBELI_1, HRGJUAL_1, TglInput, "
                           "IDUser, %3) values (:0, :1, :2, :3, :4, :5, :6, :7)")
                .arg(master, nameCol, codeCol),
            values);
}

RowSet run(ProcedureCall &c, const Family &f)
{
    Database &db = c.db();
    const QString mode = c.args().at(Mode).toString().trimmed().toUpper();
    const QString code = c.args().at(Code).toString().trimmed();
    if (code.isEmpty())
        throw DatabaseError(QStringLiteral("Kode barang kosong"));
    const GoodsTables &own = tablesOf(f.kind);
    const QString lines = QLatin1String(f.lines);
    const QString codeCol = QLatin1String(own.code);
    if (mode == u"I") {
        addLine(c, f, code);
    } else if (mode == u"D1") {
        db.exec(QStringLiteral("delete from %1 where %2=:0 and KodeBrg=:1").arg(lines, codeCol),
                {code, c.args().at(KodeBrg)});
    } else if (mode == u"U") {
        saveHeader(c, f, code);
    } else if (mode == u"Y") {
        db.exec(QStringLiteral("update %1 set isSave='Y' where %2=:0").arg(lines, codeCol), {code});
    } else if (mode == u"N") {
        db.exec(QStringLiteral("delete from %1 where %2=:0 and isSave='N'").arg(lines, codeCol),
                {code});
    } else if (mode == u"D") {
        if (isGoodsInUse(db, f.kind, code))
            throw DatabaseError(QStringLiteral("Barang %1 masih dipakai").arg(code));
        db.exec(QStringLiteral("delete from %1 where %2=:0").arg(lines, codeCol), {code});
        deleteEmptyStockRows(db, f.kind, code);
        db.exec(
            QStringLiteral("delete from %1 where %2=:0").arg(QLatin1String(own.master), codeCol),
            {code});
    } else {
        throw DatabaseError(QStringLiteral("Mode %1 tidak dikenal").arg(mode));
    }
    return RowSet();
}

} // namespace

void registerComposites()
{
    for (const Family &f : families())
        ProcedureRegistry::instance().setBody(QString::fromLatin1(f.procedure),
                                              [&f](ProcedureCall &c) { return run(c, f); });
}

} // namespace stok::server
