/*
 * Turns configuration documents and joined texts into records, items and numbers, reporting bad
 * input through a fault text or an empty optional instead of throwing. Numbers pass through
 * trimming and then the removal of a plus sign before conversion, in that order, because the sign
 * is looked for only at the very front.
 */
#include "src/services/config_text.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace configtext {

namespace {

std::string_view trimmed(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// from_chars takes no leading "+", which people do write.
std::string_view withoutPlus(std::string_view s) {
  // "+5" becomes "5", but "+-5" stays whole and is refused; dropping its plus would let it read as
  // -5.
  if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  return s;
}

using Json = nlohmann::ordered_json;  // the record list is the first member in document order

// Keys and values are texts; a writer who typed a number without quotes meant its decimal text.
std::optional<std::string> textOf(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number()) return v.dump();
  return std::nullopt;
}

}  // namespace

std::vector<Record> readRecords(std::string_view body, std::string& fault) {
  std::vector<Record> out;
  // With exceptions off, a syntax error gives a discarded value, which must be tested before the
  // document is used.
  Json doc = Json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    fault = "the answer is not JSON";
    return out;
  }
  const Json* list = nullptr;
  if (doc.is_object() && !doc.empty()) list = &doc.begin().value();
  if (doc.is_array() && !doc.empty()) list = &doc.front();
  if (!list || !list->is_array()) {
    fault = "the document holds no record list";
    return out;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& r = (*list)[i];
    std::optional<std::string> key, value;
    if (r.is_object() && r.contains("mkey")) key = textOf(r["mkey"]);
    if (r.is_object() && r.contains("mvalues")) value = textOf(r["mvalues"]);
    if (!key || !value) {
      // When both texts are missing, the fault names "mkey".
      fault = "record " + std::to_string(i) + " has no text \"" + (key ? "mvalues" : "mkey") + "\"";
      return out;
    }
    out.push_back({std::move(*key), std::move(*value)});
  }
  return out;
}

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1)
    out.emplace_back(text.substr(start, at - start));
  // The rest after the last separator is an item too: "A_U" gives "A" in the loop and "U" here,
  // and a trailing separator gives an empty last item.
  out.emplace_back(text.substr(start));
  return out;
}

std::optional<int32_t> parseInt(std::string_view text) {
  std::string_view s = withoutPlus(trimmed(text));
  int32_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The end must be reached as well: "12abc" converts to 12 but stops at the "a", so it is
  // refused.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<float> parseFloat(std::string_view text) {
  std::string_view s = withoutPlus(trimmed(text));
  float value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars also accepts "inf" and "nan", which the last test turns away.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace configtext
