// A test fails when an error is logged that it did not claim, whoever reads the log and on
// whichever thread it was logged. Warnings need no claim.
//
//     ExpectErrorLogged("bad .sprite.json");
//
// claims every error containing the text for the rest of the test, and fails the test when none
// has been logged by its end. Every test program runs the check (its main is in ErrorClaims.cpp).
#pragma once

#include <string>

void ExpectErrorLogged(std::string part);
