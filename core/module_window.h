#pragma once
// The module windows: the window that Till::currentModule names while it is in front. Each one
// says which module letter it serves and where its help line is, so that the core and the
// subsystems below the windows reach the window in front by the letter, never by its name.

namespace ui {
class Label;
}  // namespace ui

namespace core {

// The letters of Till::currentModule that have a module window.
inline constexpr char kSaleModule = '0';          // cfmyy
inline constexpr char kProductsModule = '1';      // cftuo
inline constexpr char kGoodsReceiptModule = '2';  // cfost
inline constexpr char kReportsModule = '3';       // cfrap
inline constexpr char kBenefitsModule = '4';      // cfase
inline constexpr char kUsersModule = '5';         // cfmja
inline constexpr char kSettingsModule = '6';      // kassa2
inline constexpr char kInvoicingModule = '7';     // cflku
inline constexpr char kCardsModule = '9';         // cfkor

// Whether the letter is one of the above; the menu ('M'), the day close and the others are not.
constexpr bool hasModuleWindow(char module) {
    return (module >= kSaleModule && module <= kInvoicingModule) || module == kCardsModule;
}

class ModuleWindow {
  public:
    virtual char moduleLetter() const = 0;
    // The help line along the window's bottom (ohje), which numbered field help writes.
    virtual ui::Label& helpLine() = 0;

  protected:
    ~ModuleWindow() = default;
};

}  // namespace core
