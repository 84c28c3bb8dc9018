#pragma once
// What the campaign window's text fields let through of a typed character (the KeyPress code,
// Windows-1252): 0 refuses it. A campaign file's lines are read as input fields, where a comma
// would end the field, so the name and the limit search field refuse it.

namespace customers {

// The name field akoodi4 and the limit search field haku: ";", "<", ">", ",", Enter and Esc are
// refused (the angle brackets open lists), letters are upper-cased ("ä" gives "Ä").
int campaignNameChar(int keyAscii);

// The percent and price fields: digits and "." pass, "," becomes ".", control characters other
// than Enter and Esc pass (Backspace), everything else is refused.
int campaignBenefitChar(int keyAscii);

}  // namespace customers
