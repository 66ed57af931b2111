#include "server/families.h"
#include "server/goods.h"

#include "core/documentkinds.h"
#include "database/database.h"
#include "database/procedures.h"

#include <QStringList>

#include <algorithm>
#include <functional>

namespace stok::server {

namespace {

QString choiceOf(const ProcedureCall &c)
{
    return c.text(u"Choice").trimmed().toUpper();
}

QString lockSuffix(const Database &db)
{
    return db.backend() == Backend::PostgreSQL ? QStringLiteral(" for update") : QString();
}

// Holds a master row that a row being written names until the transaction
// ends: a delete of it (which locks it for update) waits, then finds the
// new row and refuses.
QString keySharedSuffix(const Database &db)
{
    return db.backend() == Backend::PostgreSQL ? QStringLiteral(" for key share") : QString();
}

// One master table written through an "I"/"U"/"D" procedure.
struct Master
{
    QString table;
    QStringList columns; // the key first
    QStringList params;  // the parameter that fills each column
    // The refusal of a delete: true when something still refers to the key.
    std::function<bool(Database &, const QString &)> inUse;
};

// A null value is not given: an insert leaves the column's default, an
// update keeps what the row holds (columns no window edits).
void insertRow(Database &db, const Master &m, const QString &key, const QVariantList &values)
{
    QStringList columns;
    QStringList marks;
    QVariantList given;
    for (int i = 0; i < m.columns.size(); ++i) {
        if (values[i].isNull())
            continue;
        columns.append(m.columns[i]);
        marks.append(QStringLiteral(":%1").arg(given.size()));
        given.append(values[i]);
    }
    // Two workstations adding the same code: the second finds the first's row.
    if (db.exec(QStringLiteral("insert into %1(%2) values (%3) on conflict do nothing")
                    .arg(m.table, columns.join(u','), marks.join(u',')),
                given) == 0)
        throw DatabaseError(QStringLiteral("Kode %1 sudah ada").arg(key));
}

void updateRow(Database &db, const Master &m, const QString &key, const QVariantList &values)
{
    QStringList sets;
    QVariantList given{key};
    for (int i = 1; i < m.columns.size(); ++i) {
        if (values[i].isNull())
            continue;
        sets.append(QStringLiteral("%1=:%2").arg(m.columns[i]).arg(given.size()));
        given.append(values[i]);
    }
    const QString where = QStringLiteral(" where %1=:0").arg(m.columns.first());
    const bool found =
        sets.isEmpty()
            ? exists(db, QStringLiteral("select 1 from %1").arg(m.table) + where, {key})
            : db.exec(QStringLiteral("update %1 set %2").arg(m.table, sets.join(u',')) + where,
                      given) > 0;
    if (!found)
        throw DatabaseError(QStringLiteral("Kode %1 tidak ada").arg(key));
}

void deleteRow(Database &db, const Master &m, const QString &key)
{
    const RowSet row =
        db.query(QStringLiteral("select %2 from %1 where %2=:0").arg(m.table, m.columns.first()) +
                     lockSuffix(db),
                 {key});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("Kode %1 tidak ada").arg(key));
    if (m.inUse(db, key))
        throw DatabaseError(QStringLiteral("Kode %1 masih dipakai").arg(key));
    db.exec(QStringLiteral("delete from %1 where %2=:0").arg(m.table, m.columns.first()), {key});
}

// A delete reads only the key.
RowSet write(ProcedureCall &c, const Master &m)
{
    const QString choice = choiceOf(c);
    const QString key = codeArgument(c.value(m.params.first()));
    QVariantList values{key};
    for (qsizetype i = 1; i < m.params.size(); ++i)
        values.append(c.value(m.params[i]));
    Database &db = c.db();
    if (choice == u"I")
        insertRow(db, m, key, values);
    else if (choice == u"U")
        updateRow(db, m, key, values);
    else if (choice == u"D")
        deleteRow(db, m, key);
    else
        throw DatabaseError(QStringLiteral("Pilihan %1 tidak dikenal").arg(choice));
    return RowSet();
}

QVariant zeroIfNull(const QVariant &v)
{
    return v.isNull() ? QVariant(0) : v;
}

bool usedIn(Database &db, const char *table, const char *column, const QString &key)
{
    return exists(db,
                  QStringLiteral("select 1 from %1 where %2=:0")
                      .arg(QLatin1String(table), QLatin1String(column)),
                  {key});
}

// A document header of a catalogue kind whose `names` column holds the
// key: its partner column (KODECUST, KODESUPP) or KodeController.
bool namedByDocuments(Database &db, const char *(*names)(const DocumentTypeInfo &),
                      const char *column, const QString &key)
{
    for (const DocumentTypeInfo &t : documentTypes()) {
        const char *named = names(t);
        if (named && qstricmp(named, column) == 0 && usedIn(db, t.header, column, key))
            return true;
    }
    return false;
}

const char *partnerOf(const DocumentTypeInfo &t)
{
    return t.partnerColumn;
}

const char *controllerOf(const DocumentTypeInfo &t)
{
    return t.namesController ? "KodeController" : nullptr;
}

// Groups and subgroups: code and name; goods that carry the code keep it.
void registerGroup(const char *procedure, const char *table, const char *code, const char *name)
{
    const QString goodsColumn = QString::fromLatin1(code);
    const QStringList columns{QString::fromLatin1(code), QString::fromLatin1(name)};
    const Master m{QString::fromLatin1(table), columns, columns,
                   [goodsColumn](Database &db, const QString &key) {
                       return exists(
                           db,
                           QStringLiteral("select 1 from %1 where %2=:0")
                               .arg(QLatin1String(goodsKind(GoodsKind::Dasar).master), goodsColumn),
                           {key});
                   }};
    ProcedureRegistry::instance().setBody(QString::fromLatin1(procedure),
                                          [m](ProcedureCall &c) { return write(c, m); });
}

// The partner columns in the order of the procedures' parameters 2 to 17.
QStringList partnerColumns(const char *code, const char *name)
{
    return {QString::fromLatin1(code),  QString::fromLatin1(name),  QStringLiteral("Alamat"),
            QStringLiteral("Kota"),     QStringLiteral("Telpon"),   QStringLiteral("Fax"),
            QStringLiteral("Person"),   QStringLiteral("Rekening"), QStringLiteral("Negara"),
            QStringLiteral("NPWP"),     QStringLiteral("Status"),   QStringLiteral("Plafon"),
            QStringLiteral("Kepada"),   QStringLiteral("Att"),      QStringLiteral("CC"),
            QStringLiteral("Toleransi")};
}

// Suppliers and controllers take the customer's parameter names. A column
// passed as null keeps what the row holds: the windows edit only some of them
// (rows made elsewhere carry the rest).
Master partner(const char *table, const char *code, const char *name,
               std::function<bool(Database &, const QString &)> inUse)
{
    const QStringList columns = partnerColumns(code, name);
    QStringList params = columns;
    params[0] = QStringLiteral("KodeCust");
    params[1] = QStringLiteral("NamaCust");
    return {QString::fromLatin1(table), columns, params, std::move(inUse)};
}

void registerPartners()
{
    auto &registry = ProcedureRegistry::instance();

    Master customer =
        partner("dbCustomer", "KodeCust", "NamaCust", [](Database &db, const QString &key) {
            return namedByDocuments(db, partnerOf, "KODECUST", key) ||
                   usedIn(db, "dbjatuhtempodet", "kodecust", key);
        });
    for (const QString &column : {QStringLiteral("JatuhTempo"), QStringLiteral("Plafond")}) {
        customer.columns << column;
        customer.params << column;
    }
    registry.setBody(u"Sp_Customer", [customer](ProcedureCall &c) { return write(c, customer); });

    const Master supplier =
        partner("dbSupplier", "KodeSupp", "NamaSupp", [](Database &db, const QString &key) {
            return namedByDocuments(db, partnerOf, "KODESUPP", key);
        });
    registry.setBody(u"Sp_Supplier", [supplier](ProcedureCall &c) { return write(c, supplier); });

    const Master controller = partner(
        "dbController", "KodeController", "NamaController", [](Database &db, const QString &key) {
            return namedByDocuments(db, controllerOf, "KodeController", key);
        });
    registry.setBody(u"Sp_Controller",
                     [controller](ProcedureCall &c) { return write(c, controller); });
}

// sp_barang: the parameters after the choice and the code, by name, with the
// columns they fill. QNTAWL and RPAWL of the row are kept on an update: the
// window always passes 0 for them. A null argument keeps the stored value.
struct GoodsParam
{
    const char *param;
    const char *column;
};
constexpr GoodsParam kGoodsParams[] = {
    {"namabrg", "NAMABRG"},
    {"KodeGrp", "KODEGRP"},
    {"kodesubgrp", "KODESUBGRP"},
    {"Sat_1", "SAT_1"},
    {"Sat_2", "SAT_2"},
    {"Sat_3", "SAT_3"},
    {"Isi1", "ISI1"},
    {"Isi2", "ISI2"},
    {"Isi3", "ISI3"},
    {"Isi1", "ISI"},
    {"HrgBeli_1", "HRGBELI_1"},
    {"HrgBeli_2", "HRGBELI_2"},
    {"HrgBeli_3", "HRGBELI_3"},
    {"HrgJual_1", "HRGJUAL_1"},
    {"HrgJual_2", "HRGJUAL_2"},
    {"HrgJual_3", "HRGJUAL_3"},
    {"HrgJLMin_1", "HRGJLMIN_1"},
    {"HrgJLMin_2", "HRGJLMIN_2"},
    {"QntMin", "QNTMIN"},
    {"QntMax", "QNTMAX"},
    {"DiskonToko", "DISKONTOKO"},
    {"Perkiraan", "PERKIRAAN"},
    {"Lokasi", "LOKASI"},
    {"Aktif", "AKTIF"},
    {"Kategori", "KATEGORI"},
    {"TglInput", "TGLINPUT"},
    {"TglBeli", "TGLBELI"},
    {"Pemakai", "PEMAKAI"},
};

QVariant goodsValue(const ProcedureCall &c, const ParamSpec &spec, const char *column)
{
    const QVariant v = c.value(spec.name);
    // The shop discount is kept in whole percent.
    if (!v.isNull() && qstrcmp(column, "DISKONTOKO") == 0)
        return QVariant::fromValue(c.decimal(spec.name).rounded(0));
    return v;
}

// A unit holds a positive number of pieces of unit 1; units 2 and 3 may be
// left unused, without a name and with 0.
void checkUnits(const ProcedureCall &c)
{
    for (int n = 1; n <= 3; ++n) {
        const QString isi = QStringLiteral("Isi%1").arg(n);
        if (c.isNull(isi))
            continue;
        const bool used = n == 1 || !c.text(QStringLiteral("Sat_%1").arg(n)).trimmed().isEmpty();
        const Fixed4 pieces = c.decimal(isi);
        if (pieces < Fixed4() || (used && pieces.isZero()))
            throw DatabaseError(QStringLiteral("Isi satuan %1 harus lebih dari 0").arg(n));
    }
}

RowSet runBarang(ProcedureCall &c)
{
    const QString choice = choiceOf(c);
    const QString key = codeArgument(c.value(u"kodebrg"));
    Database &db = c.db();
    const QString master = QLatin1String(goodsKind(GoodsKind::Dasar).master);
    const QString code = QLatin1String(goodsKind(GoodsKind::Dasar).code);
    if (choice == u"D") {
        if (db.query(QStringLiteral("select %2 from %1 where %2=:0").arg(master, code) +
                         lockSuffix(db),
                     {key})
                .isEmpty())
            throw DatabaseError(QStringLiteral("Barang %1 tidak ada").arg(key));
        if (isGoodsInUse(db, GoodsKind::Dasar, key))
            throw DatabaseError(QStringLiteral("Barang %1 masih dipakai").arg(key));
        deleteEmptyStockRows(db, GoodsKind::Dasar, key);
        db.exec(QStringLiteral("delete from %1 where %2=:0").arg(master, code), {key});
        dropStaleBarcodes(db, GoodsKind::Dasar, key);
        return RowSet();
    }
    if (choice != u"I" && choice != u"U")
        throw DatabaseError(QStringLiteral("Pilihan %1 tidak dikenal").arg(choice));

    checkUnits(c);
    // An item whose group or subgroup is missing would drop out of every goods list.
    const QString group = codeArgument(c.value(u"KodeGrp"));
    const QString subGroup = codeArgument(c.value(u"kodesubgrp"));
    const std::vector<RowSet> held = db.queries(
        {{QStringLiteral("select KODEGRP from dbGroup where KODEGRP=:0") + keySharedSuffix(db),
          {group}},
         {QStringLiteral("select KODESUBGRP from dbSubGroup where KODESUBGRP=:0") +
              keySharedSuffix(db),
          {subGroup}}});
    if (held[0].isEmpty())
        throw DatabaseError(QStringLiteral("Group %1 tidak ada").arg(group));
    if (held[1].isEmpty())
        throw DatabaseError(QStringLiteral("Sub Group %1 tidak ada").arg(subGroup));

    Master m{master, {code}, {}, {}};
    QVariantList values{key};
    for (const GoodsParam &p : kGoodsParams) {
        const ProcedureSpec &spec = c.spec();
        const auto param = std::find_if(spec.params.begin(), spec.params.end(), [&](auto &s) {
            return s.name.compare(QLatin1String(p.param), Qt::CaseInsensitive) == 0;
        });
        m.columns.append(QString::fromLatin1(p.column));
        values.append(goodsValue(c, *param, p.column));
    }
    values[m.columns.indexOf(QStringLiteral("KODEGRP"))] = group;
    values[m.columns.indexOf(QStringLiteral("KODESUBGRP"))] = subGroup;
    if (choice == u"I") {
        m.columns << QStringLiteral("QNTAWL") << QStringLiteral("RPAWL");
        values << zeroIfNull(c.value(u"QntAwal")) << zeroIfNull(c.value(u"RpAwal"));
        insertRow(db, m, key, values);
    } else {
        updateRow(db, m, key, values);
        // A unit renamed or given up takes its barcode with it.
        dropStaleBarcodes(db, GoodsKind::Dasar, key);
    }
    return RowSet();
}

} // namespace

void registerMasters()
{
    ProcedureRegistry::instance().setBody(u"sp_barang", runBarang);
    registerGroup("Sp_Grp", "dbGroup", "KODEGRP", "NAMAGRP");
    registerGroup("Sp_SubGrp", "dbSubGroup", "KODESUBGRP", "NAMASUBGRP");
    registerPartners();
}

} // namespace stok::server
