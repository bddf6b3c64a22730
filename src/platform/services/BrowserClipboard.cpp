/*
 * Passes copy and paste requests to the page and matches its later answers to the callbacks that
 * wait for them. Each request stores its callback under a number and sends that number along; the
 * page calls back one of the exported C functions with it.
 */
#include <emscripten.h>
#include <emscripten/threading.h>

#include <map>
#include <utility>

#include "platform/services/Clipboard.h"

// The page's side is lumidollPage.copyText and pasteText (web/page/lumidoll-page.js): each answers
// later, by the id of the call it answers.
namespace {
template <class Done>
struct Pending {
    std::map<int, Done> waiting;
    int next = 0;

    int Add(Done done) {
        waiting.emplace(++next, std::move(done));
        return next;
    }
    Done Take(int id) {
        const auto found = waiting.find(id);
        // An unknown id, or one already answered, gives an empty function, which the callers below
        // test before they call it.
        if (found == waiting.end()) return nullptr;
        Done done = std::move(found->second);
        waiting.erase(found);
        return done;
    }
};

Pending<Clipboard::Written>& Writes() {
    static Pending<Clipboard::Written> writes;
    return writes;
}

Pending<Clipboard::Read>& Reads() {
    static Pending<Clipboard::Read> reads;
    return reads;
}
}  // namespace

Clipboard::Backend Clipboard::Browser() {
    return {[](const std::string& text, Written done) {
                // The callback is stored while the arguments are worked out, before the page runs,
                // so even an immediate answer finds it.
                MAIN_THREAD_EM_ASM(lumidollPage.copyText($0, UTF8ToString($1)), Writes().Add(std::move(done)), text.c_str());
            },
            [](Read done) { MAIN_THREAD_EM_ASM(lumidollPage.pasteText($0), Reads().Add(std::move(done))); }};
}

extern "C" EMSCRIPTEN_KEEPALIVE void lumidoll_clipboard_written(int id, int copied) {
    if (const auto done = Writes().Take(id)) done(copied != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void lumidoll_clipboard_read(int id, int read, const char* text) {
    // The text is looked at only when the read succeeded, and is copied.
    if (const auto done = Reads().Take(id)) done(read ? std::optional<std::string>(text) : std::nullopt);
}
