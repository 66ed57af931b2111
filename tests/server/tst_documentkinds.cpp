/*
 * Checks each row of the document-kind catalogue against the schema that a test database creates
 * on every backend, and against the declared procedure catalogue. It then checks the rows against
 * each other. Column checks read each live table header through an empty query. Procedure checks
 * look names up in procedureCatalog() without calling anything. The second slot needs no database:
 * it walks documentTypes() and goodsKinds() once and keeps sets of the codes already seen.
 */
#include "core/documentkinds.h"
#include "database/procedurespec.h"
#include "testdatabase.h"

#include <QSet>
#include <QTest>

using namespace stok;
using stok::test::TestDatabase;

namespace {

QString latin(const char *text)
{
    return QString::fromLatin1(text);
}

// The columns a table has, upper case.
QSet<QString> columnsOf(Database &db, const char *table)
{
    // The condition 1=0 returns no rows but still yields the column list. Names are upper-cased so
    // that the checks below match however each backend spells them.
    const RowSet rs = db.query(QStringLiteral("select * from %1 where 1=0").arg(latin(table)));
    QSet<QString> out;
    for (const QString &c : rs.columns())
        out.insert(c.toUpper());
    return out;
}

// Searches by name, ignoring case, and returns a pointer into the catalogue itself, or nullptr
// when no procedure of that name is declared.
const ProcedureSpec *declared(const char *procedure)
{
    for (const ProcedureSpec &p : procedureCatalog()) {
        if (p.name.compare(latin(procedure), Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

bool hasParam(const ProcedureSpec &spec, const char *param)
{
    // Compares parameter names without regard to case, like the procedure lookup above.
    for (const ParamSpec &p : spec.params) {
        if (p.name.compare(latin(param), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

// Every consumer reads a kind's tables, columns and procedure from its row
// of the catalogue: a row that names what the schema or the procedure
// catalogue lacks fails only when that kind is first used.
class TestDocumentKinds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowMatchesSchemaAndProcedures_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("type");
        // Adds one data row per backend and document type, tagged with the backend name and the
        // type code, so a failure names both.
        for (const Backend b : TestDatabase::backends()) {
            for (const DocumentTypeInfo &t : documentTypes())
                QTest::addRow("%s %s", TestDatabase::name(b), t.typeCode) << b << int(t.type);
        }
    }

    void rowMatchesSchemaAndProcedures()
    {
        QFETCH(Backend, backend);
        QFETCH(int, type);
        const DocumentTypeInfo &t = documentType(DocumentType(type));
        // documentType must return the row whose own type is the one asked for, not merely some
        // row.
        QCOMPARE(int(t.type), type);
        // Content::Schema gives tables only, so the checks see the schema and nothing a fixture
        // adds.
        TestDatabase db(backend, TestDatabase::Content::Schema);

        const QSet<QString> header = columnsOf(db.db(), t.header);
        QStringList wantedHeader{QStringLiteral("NOBUKTI"), QStringLiteral("TANGGAL"),
                                 QStringLiteral("KODEGDG")};
        // Partner and link columns are optional per row; a null pointer means the kind has none
        // and nothing is required.
        for (const char *c : {t.partnerColumn, t.linkColumn})
            if (c)
                wantedHeader.append(latin(c));
        if (t.namesController)
            wantedHeader.append(QStringLiteral("KodeController"));
        for (const QString &c : std::as_const(wantedHeader))
            QVERIFY2(header.contains(c.toUpper()), qPrintable(latin(t.header) + u' ' + c));

        const QSet<QString> lines = columnsOf(db.db(), t.lines);
        QStringList wantedLines{QStringLiteral("NOBUKTI"), QStringLiteral("URUT"),
                                latin(t.itemColumn), QStringLiteral("ISI")};
        if (t.kindOnLine)
            wantedLines.append(QStringLiteral("JENISBRG"));
        // Each movement adds its quantity, posted quantity and posted value columns, and any
        // movement at all also requires the cost and the three stock columns.
        for (const LineMovement &m : t.moves)
            wantedLines << latin(m.quantity) << latin(m.postedQuantity) << latin(m.postedValue);
        if (!t.moves.empty())
            wantedLines << QStringLiteral("HPP") << QStringLiteral("STOKGDG")
                        << QStringLiteral("STOKBULAN") << QStringLiteral("STOKTAHUN");
        for (const QString &c : std::as_const(wantedLines))
            QVERIFY2(lines.contains(c.toUpper()), qPrintable(latin(t.lines) + u' ' + c));

        const ProcedureSpec *procedure = declared(t.procedure);
        // The procedure name doubles as the failure message, so a missing declaration names
        // itself.
        QVERIFY2(procedure, t.procedure);
        QVERIFY2(hasParam(*procedure, t.itemArgument), t.itemArgument);
        // Kodet must be a parameter exactly when the row has a line code: having it without a line
        // code fails as much as lacking it.
        QCOMPARE(hasParam(*procedure, "Kodet"), t.lineCode != nullptr);
    }

    // What the consumers take for granted of the rows as a whole.
    void rowsAgree()
    {
        QSet<QString> codes;
        QSet<int> access;
        for (const DocumentTypeInfo &t : documentTypes()) {
            // Type codes and access codes must each be unique across all rows; the type code is
            // the failure message in both checks.
            QVERIFY2(!codes.contains(latin(t.typeCode)), t.typeCode);
            codes.insert(latin(t.typeCode));
            QVERIFY2(!access.contains(code(t.access)), t.typeCode);
            access.insert(code(t.access));
            // Looking up the lower-cased code must return this very row by address, so the lookup
            // accepts lower case and hands back the catalogue entry rather than a copy.
            QCOMPARE(documentTypeOfCode(QString::fromLatin1(t.typeCode).toLower()), &t);
            // A cost rule exactly where stock moves.
            QCOMPARE(t.rule.has_value(), !t.moves.empty());
            // The lines name their kind, or the row fixes it.
            QVERIFY2(t.kindOnLine || t.goods, t.typeCode);
            // A return kind needs a link column and must name its item in the same column as the
            // kind it returns from: a return from a kind using KodeBrg must use KodeBrg too.
            if (t.returnsFrom) {
                const DocumentTypeInfo &source = documentType(*t.returnsFrom);
                QVERIFY2(t.linkColumn, t.typeCode);
                QCOMPARE(latin(source.itemColumn), latin(t.itemColumn));
            }
        }
        // Every goods kind is corrected; the composite ones are produced.
        for (const GoodsKindInfo &k : goodsKinds()) {
            // The correction document of kind k must itself be a document of goods k, and only
            // GoodsKind::Dasar has no production document.
            QVERIFY(correctionOf(k.kind).goods == k.kind);
            QCOMPARE(productionOf(k.kind) != nullptr, k.kind != GoodsKind::Dasar);
        }
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestDocumentKinds)
#include "tst_documentkinds.moc"
