#include "folder/PathOrder.h"

#include "core/Utf8.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <system_error>
#include <thread>
#include <utf8proc.h>

namespace tandrel {

namespace {

// The NFC form, or the text itself when it is ASCII (already normal) or cannot be normalised.
std::string nfcKey(const std::string& text) {
    if (isAscii(text))
        return {};
    utf8proc_uint8_t* out = nullptr;
    const auto length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                     static_cast<utf8proc_ssize_t>(text.size()), &out,
                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(out, &std::free);
    if (length < 0)
        return {};
    return std::string(reinterpret_cast<const char*>(out), static_cast<std::size_t>(length));
}

// A stable sort that sorts the two halves on two threads, then merges them; the merge keeps the
// first half's elements ahead of equal ones from the second, so the whole stays stable.
template <class T, class Less> void stableSortInHalves(std::vector<T>& items, Less less) {
    constexpr std::size_t worthAThread = 8192;
    if (items.size() < worthAThread || std::thread::hardware_concurrency() < 2) {
        std::stable_sort(items.begin(), items.end(), less);
        return;
    }
    const auto middle = items.begin() + static_cast<std::ptrdiff_t>(items.size() / 2);
    std::thread firstHalf;
    try {
        firstHalf = std::thread([&] { std::stable_sort(items.begin(), middle, less); });
    } catch (const std::system_error&) {
        std::stable_sort(items.begin(), items.end(), less);
        return;
    }
    std::stable_sort(middle, items.end(), less);
    firstHalf.join();
    std::inplace_merge(items.begin(), middle, items.end(), less);
}

} // namespace

void sortByNfcPath(std::vector<SyncRemoteFile>& files) {
    // ASCII is its own NFC form, and byte order is code point order.
    if (std::all_of(files.begin(), files.end(),
                    [](const SyncRemoteFile& file) { return isAscii(file.path); })) {
        stableSortInHalves(files, [](const SyncRemoteFile& a, const SyncRemoteFile& b) {
            return a.path < b.path;
        });
        return;
    }
    // Only non-ASCII paths carry a key of their own; the others sort by their path.
    std::vector<std::string> keys(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        keys[i] = nfcKey(files[i].path);
    auto keyOf = [&](std::size_t i) -> const std::string& {
        return keys[i].empty() ? files[i].path : keys[i];
    };

    std::vector<std::size_t> order(files.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // std::string compares as unsigned bytes, which for UTF-8 is code point order.
    stableSortInHalves(order, [&](std::size_t a, std::size_t b) { return keyOf(a) < keyOf(b); });

    std::vector<SyncRemoteFile> sorted;
    sorted.reserve(files.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(files[i]));
    files = std::move(sorted);
}

} // namespace tandrel
