/*
 * Tests the tax identity fields of the customer dialog and the goods tax code fields of the goods
 * dialogs by driving them with typed keys. Each test opens a Desk window by access number and
 * locates a record, then queues a callback on Dialogs that runs inside the dialog opened by Return
 * or Insert. Once the dialog closes, allRun confirms the callback ran, and the stored row is read
 * back with identity or a count query. Messages the dialogs show are collected on desk.messages
 * and compared as text.
 */
#include "core/taxidentity.h"
#include "master/compositegoods.h"
#include "master/goodsdialog.h"
#include "master/master.h"
#include "master/recorddialog.h"
#include "masterdesk.h"
#include "testmain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace stok;
using namespace stok::master;
using namespace stok::test;

namespace {

// Access numbers passed to Desk::open to choose the window. goodsCode also compares against Goods
// to decide which dialog class to cast to.
enum Access { Goods = 13, Customers = 14, Finished = 16 };

// Joins the five identity columns of one customer with '|' in the select's column order. Empty
// columns leave empty parts, so a customer with only the country and transaction code gives
// "|||IDN|04".
QString identity(Desk &desk, const char *customer)
{
    const RowSet r = desk.t->query(QStringLiteral("select JENISID, NOID, NITKU, KODENEGARA, "
                                                  "KODETRX from dbCustomer where KodeCust=:0"),
                                   {QString::fromLatin1(customer)});
    QStringList values;
    for (const QString &c : r.columns())
        values.append(r.text(0, c));
    return values.join(u'|');
}

// In the customer dialog: the kind chosen by typing its name, the number typed.
void typeIdentity(RecordDialog &d, const char *kind, const char *number)
{
    // Typing into the focused kind combo box picks the kind by its typed name. Tab must then land
    // on NOID, or the number would go into the wrong field.
    d.choice(QStringLiteral("JENISID"))->setFocus();
    type(QString::fromLatin1(kind));
    key(Qt::Key_Tab);
    QCOMPARE(focused(), d.field(QStringLiteral("NOID")));
    // Selecting all first makes the typed number replace the stored one instead of being appended
    // to it.
    d.field(QStringLiteral("NOID"))->selectAll();
    type(QString::fromLatin1(number));
}

} // namespace

class TestTaxFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerWindows(); }

    // Leaving an NPWP of the old 15 digits makes it 16 and proposes the head
    // office as the NITKU; saving stores the identity with the customer.
    void customerNpwpOf15Digits_data() { addBackendRows(); }
    void customerNpwpOf15Digits()
    {
        QFETCH(Backend, backend);
        Desk desk(backend);
        auto w = desk.open(Customers);
        w->locate(QStringLiteral("C0003"));
        Dialogs dialogs;
        dialogs.then([&](QDialog &dialog) {
            auto &d = static_cast<RecordDialog &>(dialog);
            QCOMPARE(d.text(QStringLiteral("JENISID")), QStringLiteral("NIK"));
            typeIdentity(d, "NP", "02.143.658.7-091.000");
            key(Qt::Key_Tab);
            QCOMPARE(d.text(QStringLiteral("NOID")), QStringLiteral("0021436587091000"));
            QCOMPARE(d.text(QStringLiteral("NITKU")), QStringLiteral("0021436587091000000000"));
            QCOMPARE(focused(), d.field(QStringLiteral("NITKU")));
            d.choice(QStringLiteral("KODETRX"))->setFocus();
            type(QStringLiteral("01"));
            mnemonic(Qt::Key_S);
        });
        key(Qt::Key_Return);
        QVERIFY(dialogs.allRun());
        QCOMPARE(desk.messages.texts(), QStringList());
        QCOMPARE(identity(desk, "C0003"),
                 QStringLiteral("NPWP|0021436587091000|0021436587091000000000|IDN|01"));
    }

    // Digits that cannot be an NPWP or a NIK are said when the field is
    // left, and the caret stays.
    void customerNumberChecked_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Each row is one digit away from an accepted length: 14 or 17 digits for an NPWP, and 15
        // for a NIK, which needs 16.
        QTest::newRow("npwp of 14 digits") << "NP"
                                           << "02.143.658.7-091.00" << taxid::npwpMessage();
        QTest::newRow("npwp of 17 digits") << "NP"
                                           << "00214365870910001" << taxid::npwpMessage();
        QTest::newRow("nik of 15 digits") << "NI"
                                          << "327301250378000"
                                          << "NIK harus 16 angka !";
    }
    void customerNumberChecked()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Desk desk(Backend::SQLite);
        auto w = desk.open(Customers);
        w->locate(QStringLiteral("C0004"));
        const QString before = identity(desk, "C0004");
        Dialogs dialogs;
        dialogs.then([&](QDialog &dialog) {
            auto &d = static_cast<RecordDialog &>(dialog);
            typeIdentity(d, qPrintable(kind), qPrintable(typed));
            key(Qt::Key_Tab);
            QCOMPARE(desk.messages.last(), message);
            QCOMPARE(focused(), d.field(QStringLiteral("NOID")));
            // Escape closes the dialog without saving, so the stored identity must still equal the
            // one read before.
            key(Qt::Key_Escape);
        });
        key(Qt::Key_Return);
        QVERIFY(dialogs.allRun());
        QCOMPARE(identity(desk, "C0004"), before);
    }

    // Saving checks the whole identity first: a NITKU of another NPWP is
    // refused with the clerk's message, the caret in the NITKU, nothing stored.
    void customerSaveChecksIdentity()
    {
        Desk desk(Backend::SQLite);
        auto w = desk.open(Customers);
        w->locate(QStringLiteral("C0001"));
        const QString before = identity(desk, "C0001");
        Dialogs dialogs;
        dialogs.then([&](QDialog &dialog) {
            auto &d = static_cast<RecordDialog &>(dialog);
            d.field(QStringLiteral("NITKU"))->setFocus();
            d.field(QStringLiteral("NITKU"))->selectAll();
            // The 22 digits replace the whole NITKU. Because the save is refused and the dialog
            // stays visible, Escape is needed afterwards to close it.
            type(QStringLiteral("0732165498615000000001"));
            mnemonic(Qt::Key_S);
            QCOMPARE(desk.messages.last(), taxid::nitkuMessage());
            QCOMPARE(focused(), d.field(QStringLiteral("NITKU")));
            QVERIFY(d.isVisible());
            key(Qt::Key_Escape);
        });
        key(Qt::Key_Return);
        QVERIFY(dialogs.allRun());
        QCOMPARE(identity(desk, "C0001"), before);
    }

    // A new customer without any identity is saved as before, with IDN and 04.
    void newCustomerWithoutIdentity_data() { addBackendRows(); }
    void newCustomerWithoutIdentity()
    {
        QFETCH(Backend, backend);
        Desk desk(backend);
        auto w = desk.open(Customers);
        Dialogs dialogs;
        // Insert opens an empty customer dialog with the caret in the code field. Only the code
        // and name are typed, and Escape closes the dialog after the save.
        dialogs.then([&](QDialog &) {
            type(QStringLiteral("C0100"));
            key(Qt::Key_Tab);
            type(QStringLiteral("Toko Baru"));
            mnemonic(Qt::Key_S);
            key(Qt::Key_Escape);
        });
        key(Qt::Key_Insert);
        QVERIFY(dialogs.allRun());
        QCOMPARE(desk.messages.texts(), QStringList());
        // With no identity typed, the kind, number and NITKU stay empty, while the country and
        // transaction code get IDN and 04.
        QCOMPARE(identity(desk, "C0100"), QStringLiteral("|||IDN|04"));
    }

    // The goods dialogs keep the goods or service code and mark of their item.
    void goodsCode_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("check");
        // Two rows per backend, one per goods window. Each row carries a count query that must
        // find the item with code 853690 and mark B exactly once after saving.
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s base goods", n)
                << b << int(Goods) << "KBL-0101"
                << "select count(*) as n from dbBarang where KODEBRG='KBL-0101' and "
                   "KODEPAJAK='853690' and OPTPAJAK='B'";
            QTest::addRow("%s finished goods", n)
                << b << int(Finished) << "BJ-PKT-01"
                << "select count(*) as n from dbBarangJadi where KodeBrgJadi='BJ-PKT-01' and "
                   "KODEPAJAK='853690' and OPTPAJAK='B'";
        }
    }
    void goodsCode()
    {
        QFETCH(Backend, backend);
        QFETCH(int, access);
        QFETCH(QString, item);
        QFETCH(QString, check);
        Desk desk(backend);
        auto w = desk.open(access);
        w->locate(item);
        Dialogs dialogs;
        dialogs.then([&](QDialog &dialog) {
            // Both dialog classes expose the same tax fields, and the access column picks which
            // cast applies.
            const GoodsTaxFields &tax = access == Goods
                                            ? static_cast<GoodsDialog &>(dialog).taxFields()
                                            : static_cast<CompositeDialog &>(dialog).taxFields();
            QCOMPARE(tax.code()->text(), QStringLiteral("000000"));
            tax.code()->setFocus();
            tax.code()->selectAll();
            // Five digits are refused on save with the goods code message, and the caret stays in
            // the code. The "0" typed next is appended, making 853690, which is what the check
            // query looks for.
            type(QStringLiteral("85369"));
            mnemonic(Qt::Key_S);
            QCOMPARE(desk.messages.last(), taxid::goodsCodeMessage());
            QCOMPARE(focused(), tax.code());
            type(QStringLiteral("0"));
            key(Qt::Key_Tab);
            QCOMPARE(focused(), tax.opt());
            type(QStringLiteral("B"));
            mnemonic(Qt::Key_S);
        });
        key(Qt::Key_Return);
        QVERIFY(dialogs.allRun());
        QCOMPARE(desk.count(check), 1);
    }
};

STOK_TEST_MAIN(TestTaxFields)
#include "tst_taxfields.moc"
