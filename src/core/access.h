#pragma once

namespace stok {

// The access codes of the menu: a user's right to a window is the right to
// its code (dbAkses, dbMenu), so the numbers are stored data and never change.
// Every place that needs a code names it here.
enum class Access : int {
    UsersAndRights = 1,
    Periods = 2,
    // The frame's own entries: they open no window.
    LoginAgain = 3,
    CloseProgram = 4,
    PeriodLocks = 5,
    FirmSetup = 6,
    Backup = 7,
    Groups = 11,
    SubGroups = 12,
    BaseGoods = 13,
    Customers = 14,
    Suppliers = 15,
    FinishedGoods = 16,
    Assembly1Goods = 17,
    Assembly2Goods = 18,
    Controllers = 19,
    Purchases = 21,
    Sales = 22,
    PurchaseReturns = 23,
    SalesReturns = 24,
    FinishedProduction = 25,
    Assembly1Production = 26,
    Assembly2Production = 27,
    SalesOrders = 28,
    DueDates = 29,
    PurchaseReport = 31,
    SalesReport = 32,
    PurchaseReturnReport = 33,
    SalesReturnReport = 34,
    FinishedProductionReport = 35,
    Assembly1ProductionReport = 36,
    Assembly2ProductionReport = 37,
    SalesOrderReport = 38,
    ReceivableLedger = 39,
    ItemInformation = 41,
    Recalculation = 42,
    LastPrices = 43,
    AgeingReport = 44,
    // A right, not a window: to save a sales order over the customer's credit
    // limit. The rights editor shows it; the menu bar leaves it out.
    ExceedCreditLimit = 46,
    CreditLimitReport = 47,
    Dashboard = 48,
    BaseCorrection = 51,
    Assembly1Correction = 52,
    Assembly2Correction = 53,
    FinishedCorrection = 54,
    BaseCorrectionReport = 56,
    Assembly1CorrectionReport = 57,
    Assembly2CorrectionReport = 58,
    FinishedCorrectionReport = 59,
    TaxInvoices = 391,
};

// The number stored for the code.
constexpr int code(Access access)
{
    return static_cast<int>(access);
}

} // namespace stok
