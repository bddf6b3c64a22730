#pragma once

#include <map>
#include <string>

// What one advert load asks the SDK for: extra key/value pairs passed on with the load.
class AdRequest {
public:
    class Builder {
    public:
        Builder& AddExtra(std::string key, std::string value);
        AdRequest Build() const;

    private:
        std::map<std::string, std::string> extras;
    };

    const std::map<std::string, std::string>& Extras() const { return extras; }

private:
    std::map<std::string, std::string> extras;
};
