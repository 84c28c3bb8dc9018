#pragma once
// What the benefit lookup reads and fills of the sale window, built above the customers: the
// customer of the sale and the price fields of the line being entered.

#include <cstdint>
#include <string>

namespace ui {
class TextBox;
}  // namespace ui

namespace customers {

class BenefitLineView {
  public:
    // The customer code akoodi0 as typed, and the customer's own discount percent aryhma(10).
    virtual std::string benefitCustomerCode() const = 0;
    virtual std::string benefitCustomerDiscount() const = 0;
    // The line's list price ovhtxt, discount percent ale and unit price Mhinta.
    virtual ui::TextBox& benefitListPrice() = 0;
    virtual ui::TextBox& benefitDiscount() = 0;
    virtual ui::TextBox& benefitUnitPrice() = 0;
    // What the line keeps of the benefit: the list price it was given, as shown, and the key
    // record of the benefit that priced it (0 for none).
    virtual void keepBenefitListPrice(const std::string& price) = 0;
    virtual void keepBenefitKeyRecord(int64_t keyRecord) = 0;

  protected:
    ~BenefitLineView() = default;
};

}  // namespace customers
