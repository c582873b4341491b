// Reading the texts that the remote configuration and the partner offers hand us: the documents'
// record lists, lists joined by "_" and numbers written as decimal text. A number that does not read is reported, never
// guessed at, so a typo in a document cannot switch a delay to zero.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace configtext {

// One {"mkey": ..., "mvalues": ...} record of a configuration document.
struct Record {
  std::string key;
  std::string value;
};

// The record list of a document: the first member of a JSON object (in document order), or the
// first item of a JSON list. Keys and values are texts; a number stands for its decimal text. A
// fault stops the reading there: the records before it are returned, and `fault` says what was
// wrong (it stays empty for a good document).
std::vector<Record> readRecords(std::string_view body, std::string& fault);

// "A_U_A" -> {"A", "U", "A"}. Empty items stay ("A__U" has an empty second item) and an empty
// text is one empty item, so the positions in the list are those the writer meant.
std::vector<std::string> split(std::string_view text, char separator = '_');

// A decimal integer such as "3", "-1" or " 42 " (blanks around it allowed); nothing if the text is
// not one or does not fit 32 bits.
std::optional<int32_t> parseInt(std::string_view text);

// A decimal number such as "60", "0.05", "-1" or "1e2" (blanks around it allowed); nothing if the
// text is not a finite number.
std::optional<float> parseFloat(std::string_view text);

}  // namespace configtext
