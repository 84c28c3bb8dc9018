#pragma once
// The conversation with the chain's information service, as text: the query that asks for one
// code, signed with the MD5 digest of the shop's chain and the code, and the TAB-separated reply
// cut into fields and cleaned for the window fields and records they go to.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace admin {

// "tili=" chain, the register's parameter ("&asiakas=", "&toimittaja=", "&tuote=") and the code,
// then "&h=" and the lower-case MD5 digest of "NOXWIN", the chain and the code as they stand. The
// values are percent-encoded, so that a code holding "&", "=" or a blank asks for that code and
// nothing else. Empty when no digest could be had: such a query must not go out.
std::string composeChainQuery(const std::string& chain, std::string_view parameter,
                              const std::string& code);

// The reply cut at every TAB: n TABs give n + 1 fields.
std::vector<std::string> splitChainReply(std::string_view reply);

// A reply field for a window field: its control characters removed, its blank pairs made line
// breaks when `lineBreaks`, then cut to `width` characters (never inside a line break).
std::string cleanChainField(std::string_view field, std::size_t width, bool lineBreaks = false);

// The discount field as the party's discount box shows it: the first "," made ".", the number
// read up to the first character no number has, outside 0 to 99.99 (or no number) 0, with two
// decimals ("12,5" "12.50", "150" "0.00").
std::string chainDiscountText(std::string field);

}  // namespace admin
