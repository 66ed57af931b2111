#include "server/goods.h"

#include "core/barcode.h"
#include "core/documentkinds.h"
#include "database/database.h"
#include "database/procedures.h"
#include "database/sqlname.h"
#include "server/production.h"
#include "server/recalc.h"
#include "server/stock.h"

namespace stok::server {

namespace {

QString emptyRowCondition()
{
    QStringList parts;
    for (const QString &c : stockColumns())
        parts.append(c + QStringLiteral("=0"));
    return parts.join(QStringLiteral(" and "));
}

// Opening stock belongs to a month of a year the calendar knows.
void checkPeriod(const QVariant &month, const QVariant &year)
{
    const qint64 m = month.toLongLong();
    const qint64 y = year.toLongLong();
    if (month.isNull() || m < 1 || m > 12)
        throw DatabaseError(
            QStringLiteral("Bulan %1 tidak sah: harus 1 sampai 12")
                .arg(month.isNull() ? QStringLiteral("kosong") : QString::number(m)));
    if (year.isNull() || y < 1 || y > 9999)
        throw DatabaseError(
            QStringLiteral("Tahun %1 tidak sah")
                .arg(year.isNull() ? QStringLiteral("kosong") : QString::number(y)));
}

// The year opened for the kind, if it was not, and for the item in every
// warehouse that held it before; later open years get the item's rows, so
// that what is typed or posted into this year carries into them.
void openItemYear(Database &db, GoodsKind kind, const QString &code, int year)
{
    openNewYear(db, kind, year);
    openYear(db, kind, year, code);
    openLaterYears(db, {kind, code, QString(), 1, year, true});
}

// The barcode of one unit of an item, replacing what that unit had; an
// empty code removes it. The item's row is held, so two workstations saving
// the same item's barcodes take turns, and a delete of the item waits.
RowSet storeBarcode(ProcedureCall &c)
{
    Database &db = c.db();
    const QString kindText = c.text(u"JenisBrg").trimmed();
    const std::optional<GoodsKind> kind = goodsKindOfText(kindText);
    if (!kind)
        throw DatabaseError(QStringLiteral("Jenis barang %1 tidak dikenal").arg(kindText));
    const GoodsKindInfo &k = goodsKind(*kind);
    const QString item = codeArgument(c.value(u"KodeBrg"));
    const QString unitTyped = c.text(u"Satuan").trimmed();
    const QStringList columns = unitColumns(*kind);
    const QString lock =
        db.backend() == Backend::PostgreSQL ? QStringLiteral(" for update") : QString();
    const RowSet row = db.query(QStringLiteral("select %1, %2 from %3 where %1=:0")
                                        .arg(name(k.code), columns.join(u','), name(k.master)) +
                                    lock,
                                {item});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("Barang %1 tidak ada").arg(item));
    // Stored under the names the item row spells.
    const QString stored = row.text(0, name(k.code));
    QString unit;
    for (const QString &column : columns) {
        const QString u = row.text(0, column).trimmed();
        if (!u.isEmpty() && u.compare(unitTyped, Qt::CaseInsensitive) == 0) {
            unit = u;
            break;
        }
    }
    if (unit.isEmpty())
        throw DatabaseError(
            QStringLiteral("Satuan %1 bukan satuan %2 %3").arg(unitTyped, kindText, stored));
    const QVariantList owner{name(k.text), stored, unit};
    const QString code = c.text(u"Barcode").trimmed();
    if (code.isEmpty()) {
        db.exec(QStringLiteral("delete from dbBarcode where JenisBrg=:0 and KodeBrg=:1 and "
                               "Satuan=:2"),
                owner);
        return RowSet();
    }
    if (const barcode::Check check = barcode::check(code); !check.ok())
        throw DatabaseError(check.problem);
    db.exec(QStringLiteral("delete from dbBarcode where JenisBrg=:0 and KodeBrg=:1 and "
                           "Satuan=:2 and Barcode<>:3"),
            owner + QVariantList{code});
    // The key decides: of two workstations giving one code to two items at
    // once, the second finds the first's row here and is refused.
    if (db.exec(QStringLiteral("insert into dbBarcode(JenisBrg, KodeBrg, Satuan, Barcode) "
                               "values (:0, :1, :2, :3) on conflict do nothing"),
                owner + QVariantList{code}) > 0)
        return RowSet();
    const RowSet holder = db.query(
        QStringLiteral("select JenisBrg, KodeBrg, Satuan from dbBarcode where Barcode=:0"), {code});
    // Gone again since: another workstation removed it meanwhile.
    if (holder.isEmpty())
        throw DatabaseError(QStringLiteral("Barcode %1 sedang diubah di tempat lain").arg(code));
    const QString holderKind = holder.text(0, u"JenisBrg");
    const QString holderItem = holder.text(0, u"KodeBrg");
    const auto is = [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    if (is(holderKind, name(k.text)) && is(holderItem, stored) &&
        is(holder.text(0, u"Satuan"), unit))
        return RowSet(); // the unit has it already
    throw DatabaseError(
        QStringLiteral("Barcode %1 sudah dipakai %2 %3").arg(code, holderKind, holderItem));
}

} // namespace

QStringList unitColumns(GoodsKind kind)
{
    if (kind == GoodsKind::Dasar)
        return {QStringLiteral("SAT_1"), QStringLiteral("SAT_2"), QStringLiteral("SAT_3")};
    return {name(goodsKind(kind).unit)};
}

void dropStaleBarcodes(Database &db, GoodsKind kind, const QString &code)
{
    const GoodsKindInfo &k = goodsKind(kind);
    QStringList held;
    for (const QString &column : unitColumns(kind))
        held.append(QStringLiteral("dbBarcode.Satuan=m.%1").arg(column));
    db.exec(QStringLiteral("delete from dbBarcode where JenisBrg=:0 and KodeBrg=:1 and not exists "
                           "(select 1 from %1 m where m.%2=:1 and (%3))")
                .arg(name(k.master), name(k.code), held.join(QStringLiteral(" or "))),
            {name(k.text), code});
}

void registerBarcodes()
{
    ProcedureRegistry::instance().setBody(u"sp_SimpanBarcode", storeBarcode);
}

bool exists(Database &db, const QString &sql, const QVariantList &args)
{
    return !db.query(sql + QStringLiteral(" limit 1"), args).isEmpty();
}

QString codeArgument(const QVariant &value)
{
    const QString code = value.toString().trimmed();
    if (code.isEmpty())
        throw DatabaseError(QStringLiteral("Kode kosong"));
    for (const QChar c : code) {
        if (c.category() == QChar::Other_Control)
            throw DatabaseError(QStringLiteral("Kode tidak boleh berisi karakter kontrol"));
    }
    return code;
}

void requireGoods(Database &db, GoodsKind kind, const QString &code)
{
    const GoodsKindInfo &k = goodsKind(kind);
    // Held until the caller commits the row that names the item: a delete
    // of the item (which locks it for update) waits, then finds that row.
    const QString hold =
        db.backend() == Backend::PostgreSQL ? QStringLiteral(" for key share") : QString();
    if (!exists(db,
                QStringLiteral("select 1 from %1 where %2=:0").arg(name(k.master), name(k.code)) +
                    hold,
                {code}))
        throw DatabaseError(QStringLiteral("Barang %1 tidak ada").arg(code));
}

bool isGoodsInUse(Database &db, GoodsKind kind, const QString &code)
{
    const GoodsKindInfo &k = goodsKind(kind);
    // Lines that name their goods' kind hold a base item where they name none;
    // the others hold the one kind of their document.
    const QString ofKind = kind == GoodsKind::Dasar
                               ? QStringLiteral("(JENISBRG=:1 or coalesce(JENISBRG,'')='')")
                               : QStringLiteral("JENISBRG=:1");
    const auto linesHold = [&](const char *lines, const char *column, bool kindOnLine) {
        return exists(
            db,
            QStringLiteral("select 1 from %1 where %2=:0").arg(name(lines), name(column)) +
                (kindOnLine ? QStringLiteral(" and ") + ofKind : QString()),
            kindOnLine ? QVariantList{code, name(k.text)} : QVariantList{code});
    };
    for (const DocumentTypeInfo &t : documentTypes()) {
        if (t.kindOnLine ? k.onTradeLines : t.goods == kind) {
            if (linesHold(t.lines, t.itemColumn, t.kindOnLine))
                return true;
        }
    }
    // A sale's packing list names the sale's goods as its lines do.
    if (k.onTradeLines && linesHold("dbjualpackinglist", "KODEBRGJADI", true))
        return true;
    // Bills of materials that name the item as a component, by the text each list uses.
    for (const BillOfMaterials &bom : billsOfMaterials()) {
        for (const ComponentKind &c : bom.components) {
            if (c.kind == kind &&
                exists(db,
                       QStringLiteral("select 1 from %1 where KodeBrg=:0 and TipeKodeBrg=:1")
                           .arg(name(bom.lines)),
                       {code, c.text}))
                return true;
        }
    }
    return exists(db,
                  QStringLiteral("select 1 from %1 where %2=:0 and not (%3)")
                      .arg(name(k.stock), name(k.stockCode), emptyRowCondition()),
                  {code});
}

void deleteEmptyStockRows(Database &db, GoodsKind kind, const QString &code)
{
    const GoodsKindInfo &k = goodsKind(kind);
    db.exec(QStringLiteral("delete from %1 where %2=:0 and %3")
                .arg(name(k.stock), name(k.stockCode), emptyRowCondition()),
            {code});
}

void registerOpeningStock()
{
    auto &registry = ProcedureRegistry::instance();
    for (const GoodsKindInfo &k : goodsKinds()) {
        const GoodsKind kind = k.kind;
        const QString stock = name(k.stock);
        const QString column = name(k.stockCode);
        // The month-1 rows of the year, one per warehouse, made when missing;
        // two workstations preparing the same item make them once. Where the
        // item had stock before they carry it (the year opened first).
        const QString item = name(k.code);
        registry.setBody(name(k.openingCheck), [kind, stock, column, item](ProcedureCall &c) {
            const QString code = codeArgument(c.value(item));
            checkPeriod(c.value(u"bulan"), c.value(u"tahun"));
            requireGoods(c.db(), kind, code);
            openItemYear(c.db(), kind, code, int(c.integer(u"tahun")));
            c.db().exec(QStringLiteral("insert into %1(%2, KODEGDG, BULAN, TAHUN) "
                                       "select :0, g.KodeGdg, 1, :1 from dbGudang g "
                                       "where not exists (select 1 from %1 s where s.%2=:0 "
                                       "and s.KODEGDG=g.KodeGdg and s.BULAN=1 and s.TAHUN=:1) "
                                       "on conflict do nothing")
                            .arg(stock, column),
                        {code, c.value(u"tahun")});
            return RowSet();
        });
        // Opening quantity and value of one warehouse's row; the row is made when missing.
        registry.setBody(name(k.openingSet), [kind, stock, column, item](ProcedureCall &c) {
            const QString code = codeArgument(c.value(item));
            const QVariant month = c.value(u"Bulan"), year = c.value(u"Tahun");
            const QString warehouse = codeArgument(c.value(u"KodeGdg"));
            checkPeriod(month, year);
            // Held as a posting holds it: the opening read below and the
            // difference carried into later years see no other change meanwhile.
            if (!lockGoods(c.db(), kind, code))
                throw DatabaseError(QStringLiteral("Barang %1 tidak ada").arg(code));
            if (!exists(c.db(), QStringLiteral("select 1 from dbGudang where KodeGdg=:0"),
                        {warehouse}))
                throw DatabaseError(QStringLiteral("Gudang %1 tidak ada").arg(warehouse));
            // What the row holds before is then the carried opening, which
            // the later years' openings already count.
            openItemYear(c.db(), kind, code, int(c.integer(u"Tahun")));
            const Fixed4 qnt = c.isNull(u"QntAwl") ? Fixed4() : c.decimal(u"QntAwl");
            const Fixed4 value = c.isNull(u"HrgAWL") ? Fixed4() : c.decimal(u"HrgAWL");
            const RowSet before =
                c.db().query(QStringLiteral("select QNTAWL, HRGAWL from %1 where %2=:0 and "
                                            "KODEGDG=:1 and BULAN=:2 and TAHUN=:3")
                                 .arg(stock, column),
                             {code, warehouse, month, year});
            const Fixed4 qntBefore = before.isEmpty() ? Fixed4() : before.fixed(0, u"QNTAWL");
            const Fixed4 valueBefore = before.isEmpty() ? Fixed4() : before.fixed(0, u"HRGAWL");
            c.db().exec(QStringLiteral("insert into %1(%2, KODEGDG, BULAN, TAHUN, QNTAWL, HRGAWL) "
                                       "values (:0, :1, :2, :3, :4, :5) "
                                       "on conflict (%2, KODEGDG, TAHUN, BULAN) do update set "
                                       "QNTAWL=excluded.QNTAWL, HRGAWL=excluded.HRGAWL, "
                                       "HITUNG=0")
                            .arg(stock, column),
                        {code, warehouse, month, year, QVariant::fromValue(qnt),
                         QVariant::fromValue(value)});
            // Later years open with what this one now closes with.
            c.db().exec(carrySql(kind, Movement::Opening),
                        {code, warehouse, month, year, QVariant::fromValue(qnt - qntBefore),
                         QVariant::fromValue(value - valueBefore)});
            // The opening comes in before the year's first document: every
            // line after it is valued again, and the average with them.
            replayItem(c.db(), kind, code, year.toInt());
            return RowSet();
        });
    }
}

} // namespace stok::server
