/*
 * Swaps the first elements of two lists, skipping a list that is empty.
 */
#include "progression/store/gunchange.h"

namespace ft {

void gunchange::nextbutton() {
    if (!gun1.empty()) Hide(gun1[0]);
    if (!gun2.empty()) Show(gun2[0]);
}

void gunchange::previousbutton() {
    if (!gun1.empty()) Show(gun1[0]);
    if (!gun2.empty()) Hide(gun2[0]);
}

}  // namespace ft
