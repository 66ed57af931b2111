/*
 * Keeps the component lines of composite goods, registering one procedure per bill from
 * billsOfMaterials() plus sp_KomponenBarang. Each call names a mode or choice, read trimmed and
 * upper-cased, and an unknown one throws. Lines are added unsaved (isSave 'N'), then the dialog
 * either marks them saved ("Y") or drops the unsaved ones ("N"), so an edit that is not kept
 * leaves the saved lines as they were. Every added line, a copied one too, passes addLine's
 * checks, including the refusal of a component that already holds the item, which holds() finds by
 * walking the lines down to base goods.
 */
#include "server/goods.h"

#include "database/database.h"
#include "database/procedures.h"
#include "database/sqlname.h"
#include "server/documentheader.h"

namespace stok::server {

namespace {

// True when the item is the target or is made of it, however deep. Codes of
// different kinds are different items.
bool holds(Database &db, GoodsKind kind, const QString &code, GoodsKind targetKind,
           const QString &target)
{
    // Codes compare without case, so "ab1" matches "AB1", but only when the kinds are the same as
    // well.
    if (kind == targetKind && code.compare(target, Qt::CaseInsensitive) == 0)
        return true;
    // Base goods have no bill of materials, so the walk ends here.
    if (kind == GoodsKind::Dasar)
        return false;
    const BillOfMaterials &bom = billOfMaterials(kind);
    // The walk goes depth-first and stops at the first match. Example: A is made of B and B is
    // made of C; holds(A, C) reads A's line B, then B's line C, and returns true.
    const RowSet lines = db.query(QStringLiteral("select KodeBrg, TipeKodeBrg from %1 where %2=:0")
                                      .arg(name(bom.lines), name(goodsKind(kind).code)),
                                  {code});
    for (qsizetype r = 0; r < lines.size(); ++r) {
        // A kind text the bill does not know gives null, and that line is skipped rather than
        // refused.
        const ComponentKind *c = componentKind(bom, lines.text(r, u"TipeKodeBrg"));
        if (c && holds(db, c->kind, lines.text(r, u"KodeBrg"), targetKind, target))
            return true;
    }
    return false;
}

// One component line as a call gives it.
struct NewLine
{
    QVariant component;
    QString kind; // the kind's text in the bill of materials
    QVariant qnt;
    QVariant buy;
    QVariant sell;
    QVariant entered;
    QVariant user;
};

// The checks all run before anything is written, and any failure throws: the kind text must name a
// kind the bill offers, the component must exist in that kind's master, and the component must not
// be the item or contain it. The last check keeps the bills free of cycles. Example: if C is made
// of A, adding C to A would make A contain itself, so it is refused.
void addLine(Database &db, const BillOfMaterials &bom, const QString &code, const NewLine &line)
{
    const QString component = codeArgument(line.component);
    const QString kindText = line.kind.trimmed();
    const ComponentKind *kind = componentKind(bom, kindText);
    // A kind the bill knows but does not offer gets the same message as an unknown one.
    if (!kind || !kind->offered)
        throw DatabaseError(QStringLiteral("Jenis komponen %1 tidak dikenal").arg(kindText));
    const GoodsKindInfo &source = goodsKind(kind->kind);
    if (!exists(db,
                QStringLiteral("select 1 from %1 where %2=:0")
                    .arg(name(source.master), name(source.code)),
                {component}))
        throw DatabaseError(QStringLiteral("Komponen %1 tidak ada").arg(component));
    // The component is walked with the item being built as the target.
    if (holds(db, kind->kind, component, bom.owner, code))
        throw DatabaseError(
            QStringLiteral("Barang tidak boleh menjadi komponen dirinya sendiri !"));

    // One line per component; a second add, also from another workstation, changes nothing.
    db.exec(QStringLiteral("insert into %1(%2, KodeBrg, TipeKodeBrg, Qnt, HRGBELI_1, HRGJUAL_1, "
                           "isSave, TglInput, IDUser) values (:0, :1, :2, :3, :4, :5, 'N', :6, :7) "
                           "on conflict do nothing")
                .arg(name(bom.lines), name(goodsKind(bom.owner).code)),
            {code, component, kind->text, orDefault(line.qnt, 1), line.buy, line.sell, line.entered,
             line.user});
}

// Upserts the item's master row keyed on its code. Aktif and both total prices go through
// orDefault with 0. The other values are written as the call gives them, nulls included, so an
// update also overwrites the name, unit and input stamp.
void saveHeader(ProcedureCall &c, const GoodsKindInfo &own, const QString &code)
{
    const QVariantList values{c.value(name(own.name)),
                              orDefault(c.value(u"Aktif"), 0),
                              c.value(u"sat1"),
                              orDefault(c.value(u"totHrgbeli_1"), 0),
                              orDefault(c.value(u"totHrgjual_1"), 0),
                              c.value(u"tglInput"),
                              c.value(u"IDUser"),
                              code};
    // One statement, so two workstations saving the same new item both succeed.
    c.db().exec(QStringLiteral("insert into %1(%2, Aktif, SAT1, HRGBELI_1, HRGJUAL_1, TglInput, "
                               "IDUser, %3) values (:0, :1, :2, :3, :4, :5, :6, :7) "
                               "on conflict (%3) do update set %2=excluded.%2, "
                               "Aktif=excluded.Aktif, SAT1=excluded.SAT1, "
                               "HRGBELI_1=excluded.HRGBELI_1, HRGJUAL_1=excluded.HRGJUAL_1, "
                               "TglInput=excluded.TglInput, IDUser=excluded.IDUser")
                    .arg(name(own.master), name(own.name), name(own.code)),
                values);
}

// Runs one mode of the family's procedure on the item named by the code column. Every mode returns
// an empty row set.
RowSet run(ProcedureCall &c, const BillOfMaterials &bom)
{
    Database &db = c.db();
    const GoodsKindInfo &own = goodsKind(bom.owner);
    const QString mode = c.text(u"Mode").trimmed().toUpper();
    const QString code = codeArgument(c.value(name(own.code)));
    const QString lines = name(bom.lines);
    const QString codeCol = name(own.code);
    if (mode == u"I") {
        addLine(db, bom, code,
                {c.value(u"KodeBrg"), c.text(u"TipeKodeBrg"), c.value(u"Qnt"),
                 c.value(u"Hrgbeli_1"), c.value(u"Hrgjual_1"), c.value(u"tglInput"),
                 c.value(u"IDUser")});
    } else if (mode == u"D1") {
        // D1 removes one component's line whether it is saved or not, so a later "N" does not
        // bring a saved line back.
        db.exec(QStringLiteral("delete from %1 where %2=:0 and KodeBrg=:1").arg(lines, codeCol),
                {code, codeArgument(c.value(u"KodeBrg"))});
    } else if (mode == u"U") {
        // U writes the header only; the lines keep their isSave state.
        saveHeader(c, own, code);
        // A renamed unit takes its barcode with it.
        dropStaleBarcodes(db, bom.owner, code);
    } else if (mode == u"Y") {
        // Y keeps the edit: every line of the item, including the unsaved ones, becomes saved.
        db.exec(QStringLiteral("update %1 set isSave='Y' where %2=:0").arg(lines, codeCol), {code});
    } else if (mode == u"N") {
        // N drops the edit: the unsaved lines go and the saved ones stay.
        db.exec(QStringLiteral("delete from %1 where %2=:0 and isSave='N'").arg(lines, codeCol),
                {code});
    } else if (mode == u"D") {
        // On PostgreSQL the master row stays locked until the transaction ends, so the in-use
        // check and the deletes below act on a row no other call can change meanwhile. Other
        // backends get no lock clause here.
        const QString lock =
            db.backend() == Backend::PostgreSQL ? QStringLiteral(" for update") : QString();
        if (db.query(
                  QStringLiteral("select %2 from %1 where %2=:0").arg(name(own.master), codeCol) +
                      lock,
                  {code})
                .isEmpty())
            throw DatabaseError(QStringLiteral("Barang %1 tidak ada").arg(code));
        // An item still in use is refused before anything is deleted.
        if (isGoodsInUse(db, bom.owner, code))
            throw DatabaseError(QStringLiteral("Barang %1 masih dipakai").arg(code));
        db.exec(QStringLiteral("delete from %1 where %2=:0").arg(lines, codeCol), {code});
        deleteEmptyStockRows(db, bom.owner, code);
        db.exec(QStringLiteral("delete from %1 where %2=:0").arg(name(own.master), codeCol),
                {code});
        dropStaleBarcodes(db, bom.owner, code);
    } else {
        throw DatabaseError(QStringLiteral("Mode %1 tidak dikenal").arg(mode));
    }
    return RowSet();
}

// "S": the item's lines become copies of the source item's, each checked as
// "I" checks a line and stored unsaved; gives the saved lines it replaced,
// for the dialog to put back when the copy is not kept.
RowSet copyLines(ProcedureCall &c, const BillOfMaterials &bom, const QString &code)
{
    Database &db = c.db();
    const QString source = codeArgument(c.value(u"Sumber"));
    requireGoods(db, bom.owner, source);
    const QString lines = QStringLiteral("select * from %1 where %2=:0")
                              .arg(name(bom.lines), name(goodsKind(bom.owner).code));
    // The source's lines are read before the item's lines are deleted, so copying an item onto
    // itself puts its own lines back, unsaved.
    const RowSet copy = db.query(lines + QStringLiteral(" order by KodeBrg"), {source});
    // Only the saved lines are returned; lines that were unsaved before the copy are lost with the
    // delete.
    const RowSet replaced =
        db.query(lines + QStringLiteral(" and isSave='Y' order by KodeBrg"), {code});
    db.exec(QStringLiteral("delete from %1 where %2=:0")
                .arg(name(bom.lines), name(goodsKind(bom.owner).code)),
            {code});
    // Without a kind of its own, each line keeps the kind it has in the source.
    const bool ownKind = c.isNull(u"TipeKodeBrg");
    // Each copied line goes through addLine. A source line whose component holds this item, or
    // whose kind is not offered, throws and stops the copy at that line. The input stamp and user
    // come from the call, not from the source.
    for (qsizetype r = 0; r < copy.size(); ++r)
        addLine(db, bom, code,
                {copy.value(r, u"KodeBrg"),
                 ownKind ? copy.text(r, u"TipeKodeBrg") : c.text(u"TipeKodeBrg"),
                 copy.value(r, u"Qnt"), copy.value(r, u"HRGBELI_1"), copy.value(r, u"HRGJUAL_1"),
                 c.value(u"tglInput"), c.value(u"IDUser")});
    return replaced;
}

// "U": the quantity and prices given replace the line's; a null keeps the stored value.
void changeLine(ProcedureCall &c, const BillOfMaterials &bom, const QString &code)
{
    // The component comes from Komponen, not KodeBrg. The line changes whether it is saved or not,
    // and a code with no such line changes nothing and raises no error.
    c.db().exec(QStringLiteral("update %1 set Qnt=coalesce(:2, Qnt), "
                               "HRGBELI_1=coalesce(:3, HRGBELI_1), "
                               "HRGJUAL_1=coalesce(:4, HRGJUAL_1) where %2=:0 and KodeBrg=:1")
                    .arg(name(bom.lines), name(goodsKind(bom.owner).code)),
                {code, codeArgument(c.value(u"Komponen")), c.value(u"Qnt"), c.value(u"Hrgbeli_1"),
                 c.value(u"Hrgjual_1")});
}

// sp_KomponenBarang: what the composite dialogs write to an item's lines
// beside the family's procedure, for the kind `JenisBrg` names.
RowSet components(ProcedureCall &c)
{
    // Matches JenisBrg against each bill's owner kind text without regard to case; no match
    // throws.
    const QString kindText = c.text(u"JenisBrg").trimmed();
    const BillOfMaterials *bom = nullptr;
    for (const BillOfMaterials &b : billsOfMaterials()) {
        if (kindText.compare(name(goodsKind(b.owner).text), Qt::CaseInsensitive) == 0)
            bom = &b;
    }
    if (!bom)
        throw DatabaseError(QStringLiteral("Jenis barang %1 tidak dikenal").arg(kindText));
    const QString code = codeArgument(c.value(u"Kode"));
    // S copies the lines and returns the saved lines it replaced; U changes one line and returns
    // nothing.
    const QString choice = c.text(u"Choice").trimmed().toUpper();
    if (choice == u"S")
        return copyLines(c, *bom, code);
    if (choice == u"U") {
        changeLine(c, *bom, code);
        return RowSet();
    }
    throw DatabaseError(QStringLiteral("Choice %1 tidak dikenal").arg(choice));
}

} // namespace

void registerComposites()
{
    // Each owner's procedure name is bound to run with its own bill; the lambda keeps a reference
    // to that entry of billsOfMaterials().
    for (const BillOfMaterials &bom : billsOfMaterials())
        ProcedureRegistry::instance().setBody(name(goodsKind(bom.owner).procedure),
                                              [&bom](ProcedureCall &c) { return run(c, bom); });
    ProcedureRegistry::instance().setBody(u"sp_KomponenBarang", components);
}

} // namespace stok::server
