// TextKeys: every key the game looks up in its language files, in one list. Both files in
// assets/Languages hold exactly these keys (a test checks it); a new text starts here.
#pragma once

#include <string_view>

namespace bw {

inline constexpr std::string_view kTextKeys[] = {
    // The first-run guide: its steps' cards and its skip control
    "guideFuelTab", "guidePickCell", "guidePlaceCell", "guideCloseShop", "guideSell", "guideVents", "guideSkip",
    // Cell type names (CelsCatalog::NameKey)
    "uran", "Plutonium", "Thorium", "Seaborgium", "Dolorium", "Vent1", "Vent2", "Vent3", "Vent4", "Vent5",
    "rasp11", "rasp2", "rasp3", "rasp4", "rasp5", "heat1", "heat2", "heat3", "heat4",
    // Shop info panel: category labels and the captions of the value lines, one line per value
    "st1", "st1info", "tep1", "teplinfo", "rasp1", "rasplinfo", "otvod1", "teploendinfo1", "teploendinfo",
    // Reactor screen
    "money", "atoms", "energy", "hullHeat", "sell", "pause", "run", "oneTick", "soldFor",
    // The run controls' state, their hold-info and keys
    "reactorPaused", "reactorRunning", "reactorLockTitle", "reactorLockInfo", "reactorLockOn", "reactorLockOff",
    "reactorTickInfo", "reactorSellInfo", "reactorKeySpace", "reactorKeyT", "reactorKeyS",
    // Shop
    "shopTitle", "tabFuel", "tabHeat", "tabReserved", "tabExchangers", "tabBatteries", "tabUpgrades",
    // The shop's rows and panels: names, effects, the info of a held row, the grid control
    "shopShowGrid", "shopShowShop", "shopBattery0", "shopBattery1", "shopBattery2", "shopBattery3",
    "shopBattery4", "shopBatteryEffect", "shopBatteryAbout", "shopUpgradeEffect0", "shopUpgradeEffect1",
    "shopUpgradeEffect2", "shopUpgradeEffect3", "shopUpgradeEffect4", "shopUpgradeAbout0", "shopUpgradeAbout1",
    "shopUpgradeAbout2", "shopUpgradeAbout3", "shopUpgradeAbout4", "shopInfoLevel", "shopInfoPrice",
    "demolish", "battery", "buy", "close",
    // Upgrades, one row each
    "upgradesTitle", "upgrade0", "upgrade1", "upgrade2", "upgrade3", "upgrade4",
    // Game over
    "gameOverTitle", "gameOverText", "gameOverCharges", "reviveAd", "reviveCharge", "startOver",
    // Consent screen
    "consentTitle", "consentText", "consentAccept", "consentCancel", "privacyPolicy",
    // The game's own privacy page
    "privacyKept", "privacyAds", "privacyAccount", "privacyRemove", "privacyBack", "privacyNext",
    // Settings
    "settingsTitle", "reminders", "remindersOn", "remindersOff", "personalisedAds", "resetProgress",
    "language", "languageRussian", "languageEnglish",
    // Progress: the notice band, and the save to a file and back
    "storageNotKept", "saveFailing", "exportSave", "importSave", "exportDone", "exportFailed", "importMissing",
    "importUnreadable", "importRefused", "importDone", "saveTransferMissing",
    // Entry and home screens
    "entryTitle", "entryLogin", "entryPassword", "entryConfirm", "entryWelcome", "play",
    // Advertising
    "adLoading", "adForAtoms", "adForMoney", "adCountdown", "tipTitle", "tipVents", "tipExchangers", "tipFullStore", "tipBanner", "entryScreen",
    // Reminders
    "nextReminder", "nextReminderOff", "nextReminderNone",
    // The planner: the forecast, the heat view and its readout, the history, the layout code
    "planner", "planTitle", "planWorking", "planMeltdown", "planStable", "planShortMeltdown", "planShortStable",
    "planAtEnd", "planHull", "planSpent", "planNoSpent", "planStoreFull", "planStoreOk", "planPaused", "planRunning",
    "planRunningAgo", "planPausedAgo",
    "timeHours", "timeMinutes", "timeSeconds", "heatView", "historyTitle", "historyAgo", "historyNow",
    "slotEmpty", "slotSpent", "slotAtom", "readPlace", "readHeat", "readNoHeat", "readWear", "readFuelTick",
    "readVentTick", "readDistributorTick", "readExchangerTick", "readNoTick",
    "copyLayout", "pasteLayout", "layoutCopied", "layoutNoClipboard", "layoutPasted", "layoutEmptyClipboard",
    "layoutNotCode", "layoutOtherVersion", "layoutWrongSize", "layoutDamaged",
    // Confirmations before what destroys the player's work
    "confirmCancel", "confirmResetTitle", "confirmResetGoes", "confirmResetStays", "confirmResetGridOnly",
    "confirmReset", "confirmStartOverTitle", "confirmStartOverMoney", "confirmStartOverAtoms",
    "confirmStartOverKept", "confirmPasteTitle", "confirmPastePlaces", "confirmPasteReplaces",
    "confirmPasteRemoves", "confirmPasteCost", "confirmPasteRefund", "confirmPasteSkips", "confirmPaste",
    "confirmPasteUnknown",
};

}  // namespace bw
