/*
 * Collects the extra pairs of an advert load; a key added twice keeps its last value.
 */
#include "platform/services/AdRequest.h"

#include <utility>

AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
    extras[std::move(key)] = std::move(value);
    return *this;
}

AdRequest AdRequest::Builder::Build() const {
    AdRequest request;
    request.extras = extras;
    return request;
}
