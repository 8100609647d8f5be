#pragma once
// Whole numbers from 0 to 99 in English words ("forty-seven"), for a question that is read,
// not heard.
#include <string>

namespace kt {

std::string numberInWords(int n);

}  // namespace kt
