/*
 * Spells a number by table lookup, joining tens and units with a hyphen.
 */
#include "shell/number_words.h"

namespace kt {

std::string numberInWords(int n) {
  static const char* const kSmall[] = {"zero",    "one",     "two",       "three",    "four",
                                       "five",    "six",     "seven",     "eight",    "nine",
                                       "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                       "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
  // The two empty entries let the tens digit index the table directly.
  static const char* const kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
  // Keeps both table lookups in range; other numbers come back as digits.
  if (n < 0 || n > 99) return std::to_string(n);
  if (n < 20) return kSmall[n];
  std::string words = kTens[n / 10];
  // 47 gives "forty" and "-seven", while 40 stays "forty".
  if (n % 10 != 0) words += std::string("-") + kSmall[n % 10];
  return words;
}

}  // namespace kt
