#include "folder/BeneathWalk.h"

#include "core/Utf8.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <utf8proc.h>
#include <utility>
#include <vector>

namespace tandrel {

namespace {

// As many links as the kernel follows in one lookup.
constexpr int maxLinks = 40;
// Names looked up by their spelling in one walk. A real path needs at most one per component;
// a hostile one ("\xC3\xA9/../" over and over) would otherwise cost a reading of a large
// directory per component.
constexpr int maxSpellingLookups = 64;
constexpr int pathFlags = O_PATH | O_NOFOLLOW | O_CLOEXEC;

bool isHiddenName(std::string_view name) {
    return name.starts_with('.') && name != "." && name != "..";
}

// The canonical composed (NFC) form of a name; nothing when it is not valid UTF-8.
std::optional<std::string> composedForm(std::string_view name) {
    if (isAscii(name))
        return std::string(name);
    utf8proc_uint8_t* out = nullptr;
    const auto length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(name.data()),
                     static_cast<utf8proc_ssize_t>(name.size()), &out,
                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(out, &std::free);
    if (length < 0)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(out), static_cast<std::size_t>(length));
}

// The names of one directory by their canonical composed (NFC) form, each standing for the
// entry it names. Files copied from other systems may be stored with their accents decomposed
// while a client sends them composed, or the other way round. Hidden entries and names that are
// not UTF-8 are left out. Should several entries share a form, the first in byte order stands
// for it, so that the same request always opens the same file.
using SpellingIndex = std::map<std::string, std::string>;

SpellingIndex readSpellings(int dirFd) {
    SpellingIndex index;
    UniqueFd readable(::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!readable)
        return index;
    struct CloseDir {
        void operator()(DIR* dir) const { ::closedir(dir); }
    };
    const std::unique_ptr<DIR, CloseDir> dir(::fdopendir(readable.get()));
    if (!dir)
        return index;
    readable.release(); // the stream owns it now
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name(entry->d_name);
        if (name.starts_with('.'))
            continue;
        if (auto form = composedForm(name)) {
            auto [found, added] = index.try_emplace(std::move(*form), name);
            if (!added && name < found->second)
                found->second = name;
        }
    }
    return index;
}

// Calls `each` with every non-empty component of `path`, first to last.
template <typename Each> void forEachComponent(std::string_view path, Each each) {
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto component = path.substr(0, slash);
        if (!component.empty())
            each(component);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
}

class Walk {
  public:
    Walk(int rootFd, int flags) : rootFd_(rootFd), flags_(flags) {}

    std::optional<UniqueFd> run(std::string_view relativePath) {
        pushComponents(relativePath);
        while (!pending_.empty()) {
            const std::string name = std::move(pending_.back());
            pending_.pop_back();
            const bool last = pending_.empty();
            if (name == ".")
                continue;
            if (name == "..") {
                if (!climb())
                    return std::nullopt;
                continue;
            }
            if (inside_ && isHiddenName(name))
                return std::nullopt;
            if (missing_ > 0) {
                ++missing_;
                continue;
            }
            if (!(last && inside_ ? openLast(name) : enter(name, last)))
                return std::move(result_);
        }
        return std::nullopt; // the walk ended on a directory, or below a missing component
    }

  private:
    // The directory the next component is looked up in.
    int current() const {
        if (!inside_)
            return outside_.get();
        return dirs_.empty() ? rootFd_ : dirs_.back().get();
    }

    // The components of `path` go first, before what was still pending.
    void pushComponents(std::string_view path) {
        std::vector<std::string_view> parts;
        forEachComponent(path, [&](std::string_view part) { parts.push_back(part); });
        for (auto part = parts.rbegin(); part != parts.rend(); ++part)
            pending_.emplace_back(*part);
    }

    // Each step below answers whether the walk goes on; when it stops, result_ is the answer.

    bool climb() {
        if (missing_ > 0) {
            --missing_;
            return true;
        }
        if (inside_) {
            if (dirs_.empty())
                return false; // above the root
            dirs_.pop_back();
            return true;
        }
        // Outside, the directory's real parent is what ".." means in a resolved path.
        UniqueFd parent(::openat(outside_.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat status {};
        if (!parent || ::fstat(parent.get(), &status) != 0)
            return false;
        walkOutside(std::move(parent), status);
        return true;
    }

    // A component that is not the file to open: a directory to enter, a link to follow, or the
    // start of a missing tail.
    bool enter(const std::string& name, bool last) {
        UniqueFd entry(::openat(current(), name.c_str(), pathFlags));
        if (!entry && errno == ENOENT && inside_) {
            if (const auto* equivalent = equivalentName(name))
                entry.reset(::openat(current(), equivalent->c_str(), pathFlags));
            else
                errno = ENOENT;
        }
        if (!entry)
            return !last && startMissing(errno);
        struct stat status {};
        if (::fstat(entry.get(), &status) != 0)
            return false;
        if (S_ISLNK(status.st_mode))
            return follow(entry.get());
        if (last)
            return false; // what an absolute link names outside the folder
        if (!S_ISDIR(status.st_mode))
            return startMissing(ENOTDIR);
        if (inside_)
            dirs_.push_back(std::move(entry));
        else
            walkOutside(std::move(entry), status);
        return true;
    }

    // The last component inside the folder: opened for reading from its directory without
    // following a link, so that a link swapped in after the check is walked, not followed.
    bool openLast(std::string name) {
        bool respelled = false;
        for (;;) {
            UniqueFd file(::openat(current(), name.c_str(), flags_ | O_NOFOLLOW | O_CLOEXEC));
            if (file) {
                result_ = std::move(file);
                return false;
            }
            const int openError = errno;
            if (openError == ENOENT && !respelled) {
                respelled = true;
                if (const auto* equivalent = equivalentName(name)) {
                    name = *equivalent;
                    continue;
                }
            }
            UniqueFd entry(::openat(current(), name.c_str(), pathFlags));
            struct stat status {};
            if (!entry || ::fstat(entry.get(), &status) != 0)
                return false;
            if (S_ISLNK(status.st_mode))
                return follow(entry.get());
            if (!S_ISREG(status.st_mode))
                return false; // a socket, or a directory that cannot be read
            if (openError != ELOOP) {
                result_ = UniqueFd(); // a file that is there but cannot be opened
                errno = openError;
                return false;
            }
            if (--linksLeft_ < 0) // a link swapped in and out again
                return false;
        }
    }

    // The real name of an entry of the current directory that is canonically equivalent to
    // `name`, which that directory does not hold as spelled; the name as spelled always wins, so
    // this is asked only after it failed. Each directory is read once per walk, and a walk asks
    // at most maxSpellingLookups times: past that, a name not spelled as stored names nothing.
    const std::string* equivalentName(std::string_view name) {
        if (--spellingLookupsLeft_ < 0)
            return nullptr;
        const auto wanted = composedForm(name);
        struct stat status {};
        if (!wanted || ::fstat(current(), &status) != 0)
            return nullptr;
        auto [index, added] = spellings_.try_emplace({status.st_dev, status.st_ino});
        if (added)
            index->second = readSpellings(current());
        const auto found = index->second.find(*wanted);
        return found == index->second.end() ? nullptr : &found->second;
    }

    // Walks the link's target in its place; an absolute one from "/".
    bool follow(int linkFd) {
        if (--linksLeft_ < 0)
            return false;
        char target[PATH_MAX];
        const auto length = ::readlinkat(linkFd, "", target, sizeof target);
        if (length <= 0 || static_cast<std::size_t>(length) == sizeof target)
            return false;
        const std::string_view text(target, static_cast<std::size_t>(length));
        if (text.starts_with('/')) {
            UniqueFd top(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
            struct stat status {};
            if (!top || ::fstat(top.get(), &status) != 0)
                return false;
            dirs_.clear();
            inside_ = false;
            walkOutside(std::move(top), status);
        }
        pushComponents(text);
        return true;
    }

    // A missing component (or a file used as a directory) with more to come: the following ".."
    // take it back as the lexical rule for a missing tail says, and anything else names nothing.
    bool startMissing(int error) {
        if (error != ENOENT && error != ENOTDIR)
            return false;
        missing_ = 1;
        return true;
    }

    // Moves the outside walk to `dir`; reaching the root's own directory walks on inside.
    void walkOutside(UniqueFd dir, const struct stat& status) {
        if (isRoot(status)) {
            inside_ = true;
            outside_.reset();
            return;
        }
        outside_ = std::move(dir);
    }

    bool isRoot(const struct stat& status) {
        if (!rootStatus_) {
            rootStatus_.emplace();
            if (::fstat(rootFd_, &*rootStatus_) != 0)
                return false;
        }
        return status.st_dev == rootStatus_->st_dev && status.st_ino == rootStatus_->st_ino;
    }

    const int rootFd_;
    const int flags_;
    std::vector<UniqueFd> dirs_; // the directories below the root walked into, innermost last
    UniqueFd outside_;           // where an absolute link's target is being walked
    bool inside_ = true;
    int missing_ = 0; // components below a missing one, not yet taken back by ".."
    int linksLeft_ = maxLinks;
    int spellingLookupsLeft_ = maxSpellingLookups;
    std::map<std::pair<dev_t, ino_t>, SpellingIndex> spellings_; // the directories read so far
    std::vector<std::string> pending_;                           // the next component last
    std::optional<struct stat> rootStatus_;
    std::optional<UniqueFd> result_;
};

} // namespace

bool hasHiddenComponent(std::string_view relativePath) {
    bool hidden = false;
    forEachComponent(relativePath, [&](std::string_view part) { hidden |= isHiddenName(part); });
    return hidden;
}

std::optional<UniqueFd> openBeneath(int rootFd, std::string_view relativePath, int flags) {
    std::optional<UniqueFd> opened;
    int error = 0;
    {
        Walk walk(rootFd, flags);
        opened = walk.run(relativePath);
        error = errno;
    }
    errno = error; // as the walk left it, whatever closing its directories did
    return opened;
}

} // namespace tandrel
