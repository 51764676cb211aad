/*
 * Fetches an http address over a plain socket and feeds the body to the transfer piece by piece.
 * Run makes one Connection per hop: the address is parsed, the request sent, the head read, and
 * then either a redirect is followed or the body is read by the framing the head announces. Head
 * and body share the connection's buffer, so they must be read in that order. Sockets are
 * non-blocking and each wait looks at the cancel and at a deadline counted from the start of Run,
 * not of the hop. An https redirect is handed back to the caller.
 */
#include "engine/PlainHttp.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "engine/HostLookup.h"

namespace engine::PlainHttp {
namespace {

using Clock = std::chrono::steady_clock;

// An answer's status line and headers together; a longer head is not a web server's.
constexpr std::size_t kMaxHeadBytes = 64 << 10;

// The defaults stand for whatever the address leaves out; hostHeader keeps the brackets and the
// port as written, which host does not.
struct Address {
    std::string host;  // without the brackets of an IPv6 literal
    std::string port = "80";
    std::string target = "/";  // path and query
    std::string hostHeader;    // as the request names the server
};

// Only the letters of text are folded, so prefix must be given in lower case.
bool startsWithLetters(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

// A request's target as it goes on the request line: a space or a byte beyond ASCII (a redirect's
// Location may hold them) escaped, as a browser would.
std::string escapedTarget(std::string_view target) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : target) {
        // A plain char may be negative, which would make the shifted value a wrong index into
        // kHex. The bytes C3 A9 come out as %C3%A9; a percent sign passes unchanged, so a target
        // already escaped is not escaped twice.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ' || byte >= 0x80) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<Address> parse(std::string_view url) {
    if (!startsWithLetters(url, "http://")) return std::nullopt;
    // A line break in an address would end the request line and start a header of the address's
    // choosing; an address comes from downloaded documents and from servers' redirects.
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return std::nullopt;
    url.remove_prefix(7);
    // The fragment is for the client alone and is not sent. It goes first, so that a slash or
    // question mark inside it is not taken for the start of the path.
    url = url.substr(0, url.find('#'));
    const std::size_t pathStart = url.find_first_of("/?");
    std::string_view authority = url.substr(0, pathStart);
    Address address;
    if (pathStart != std::string_view::npos) {
        address.target = escapedTarget(url.substr(pathStart));
        if (address.target.front() == '?') address.target.insert(0, "/");
    }
    // User names and passwords are not supported, and a space would end up unescaped in the Host
    // header, since only the target is escaped.
    if (authority.find_first_of("@ ") != std::string_view::npos) return std::nullopt;
    address.hostHeader = authority;
    std::string_view port;
    // An IPv6 literal has colons of its own, so its port is looked for only after the closing
    // bracket: "[::1]:8080" gives "::1" and "8080".
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        address.host = authority.substr(1, close - 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') return std::nullopt;
            port = authority.substr(close + 2);
        }
    } else {
        const std::size_t colon = authority.find(':');
        address.host = authority.substr(0, colon);
        if (colon != std::string_view::npos) port = authority.substr(colon + 1);
    }
    // A colon with nothing after it keeps port 80. Service names are refused, as only digits count
    // as a port.
    if (!port.empty()) {
        if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
        address.port = port;
    }
    if (address.host.empty()) return std::nullopt;
    return address;
}

std::string schemeOf(std::string_view url) {
    const std::size_t colon = url.find(':');
    return std::string(url.substr(0, colon == std::string_view::npos ? 0 : colon));
}

// A Location's target, absolute or relative to the address that answered with it.
std::string resolve(const Address& base, std::string_view location) {
    if (location.find("://") != std::string_view::npos) return std::string(location);
    // An address that starts with two slashes names a new host but keeps the scheme, which is http
    // for whatever this connection answered.
    if (location.starts_with("//")) return "http:" + std::string(location);
    std::string url = "http://" + base.hostHeader;
    if (location.starts_with('/')) return url + std::string(location);
    // The query is cut before the last slash is sought, because it may hold slashes too. With the
    // base target "/a/b?x=/y", the location "c" resolves to "/a/c".
    const std::string path = base.target.substr(0, base.target.find('?'));
    return url + path.substr(0, path.rfind('/') + 1) + std::string(location);
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
}

long long millisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// One connection, read and written with its deadline and the transfer's cancel in view. A failure
// leaves its reason in `error`.
class Connection {
public:
    Connection(HttpTransfer& transfer, Clock::time_point start, Clock::time_point deadline)
        : _transfer(transfer), _start(start), _deadline(deadline) {}
    ~Connection() {
        if (_fd >= 0) ::close(_fd);
    }
    // A copy would close the same descriptor a second time.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Tries the addresses found for the host one after another until one connects. They share one
    // connect deadline, so a slow first address leaves less time for the next.
    bool Open(const Address& address, Clock::time_point connectDeadline) {
        const auto found = HostLookup::Resolve(
            address.host, address.port, std::min(connectDeadline, _deadline), [this] { return _transfer.Cancelled(); },
            HttpTransfer::kCancelCheckMs, error);
        if (!found) return false;
        // Reported when no socket could even be created for a candidate, since such a candidate is
        // skipped without recording its error.
        int lastError = ECONNREFUSED;
        bool timedOut = false;
        for (const addrinfo* candidate = found.get(); candidate && _fd < 0; candidate = candidate->ai_next) {
            // Non-blocking, so that waiting happens in wait, where the cancel and the deadline are
            // seen; close-on-exec keeps the descriptor out of programs the process starts.
            const int fd = ::socket(candidate->ai_family, candidate->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                    candidate->ai_protocol);
            if (fd < 0) continue;
            int result = ::connect(fd, candidate->ai_addr, candidate->ai_addrlen);
            if (result != 0 && errno == EINPROGRESS) {
                const int ready = wait(fd, POLLOUT, std::min(connectDeadline, _deadline));
                int soError = 0;
                socklen_t length = sizeof soError;
                // A writable socket only means that the attempt has ended; SO_ERROR tells whether
                // it succeeded.
                if (ready > 0 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &length) == 0 && soError == 0) {
                    result = 0;
                } else {
                    // Puts the outcome where an immediate connect failure leaves it, so that both
                    // reach lastError the same way.
                    errno = ready > 0 ? soError : ETIMEDOUT;
                    timedOut = ready == 0;
                }
            }
            if (result == 0) {
                _fd = fd;
            } else {
                // Read before the close, which may overwrite errno.
                lastError = errno;
                ::close(fd);
            }
        }
        if (_fd >= 0) return true;
        // The cancel is checked first because wait answers 0 for it as well, which sets timedOut.
        if (_transfer.Cancelled()) {
            error = "cancelled";
        } else if (timedOut) {
            error = "connecting to " + address.host + " port " + address.port + " timed out after " +
                    std::to_string(millisecondsSince(_start)) + " ms";
        } else {
            error = "could not connect to " + address.host + " port " + address.port + ": " + std::strerror(lastError);
        }
        return false;
    }

    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            // Writing to a connection the server has closed would otherwise raise SIGPIPE, which
            // by default ends the process. A send may take only part of the bytes; the rest goes
            // in the next round.
            const ssize_t sent = ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(sent));
            } else if (sent < 0 && errno == EAGAIN) {
                if (wait(_fd, POLLOUT, _deadline) <= 0) return failed("sending the request");
            } else if (sent < 0 && errno == EINTR) {
                continue;
            } else {
                error = std::string("the request could not be sent: ") + std::strerror(errno);
                return false;
            }
        }
        return true;
    }

    // The next line of the head, without its line end.
    bool Line(std::string& line) {
        for (;;) {
            // Looks in the bytes already received first, as one receive may bring several lines
            // and the start of the body. After fill the search starts over, because fill moves the
            // unread bytes to the front.
            const std::size_t end = _buffer.find('\n', _read);
            if (end != std::string::npos) {
                line.assign(_buffer, _read, end - _read);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                _read = end + 1;
                return true;
            }
            if (_buffer.size() - _read > kMaxHeadBytes) {
                error = "the answer's head is longer than " + std::to_string(kMaxHeadBytes) + " bytes";
                return false;
            }
            if (!fill()) return false;
        }
    }

    // Up to `most` bytes of the body, at least one; false at the end of the stream (`ended`) or on a failure.
    bool Some(std::size_t most, std::string_view& bytes) {
        if (_read == _buffer.size() && !fill()) return false;
        // The view points into the buffer and holds only until the next call of Line or Some,
        // which may refill it.
        bytes = std::string_view(_buffer).substr(_read, most);
        _read += bytes.size();
        return true;
    }

    bool ended = false;  // the server closed the connection
    // Also set when the server closes the connection, even where that is the regular end of a
    // body, so it counts only once a read has reported failure.
    std::string error;

private:
    // Waits for `events` on `fd` until `until`, looking at the cancel in between: 1 ready, 0 out of time
    // or cancelled, -1 failed.
    int wait(int fd, short events, Clock::time_point until) {
        for (;;) {
            if (_transfer.Cancelled()) return 0;
            const auto now = Clock::now();
            if (now >= until) return 0;
            // Rounded up, because with 0.4 ms left rounding down would poll for 0 ms and spin
            // until the deadline.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
            pollfd entry{fd, events, 0};
            // Sleeps for no longer than the cancel interval, then goes round to look at the cancel
            // and the clock again.
            const int ready =
                ::poll(&entry, 1, static_cast<int>(std::min<long long>(left, HttpTransfer::kCancelCheckMs)));
            if (ready > 0) return 1;
            if (ready < 0 && errno != EINTR) return -1;
        }
    }

    // Wait answers 0 for a cancel and for a timeout alike, so the reason is worked out here
    // afterwards.
    bool failed(const char* during) {
        if (_transfer.Cancelled()) {
            error = "cancelled";
        } else if (Clock::now() >= _deadline) {
            error = "the transfer timed out after " + std::to_string(millisecondsSince(_start)) + " ms";
        } else {
            error = std::string("the connection failed while ") + during;
        }
        return false;
    }

    bool fill() {
        // Dropping what has been read keeps the buffer from growing with the length of the body.
        if (_read > 0) {
            _buffer.erase(0, _read);
            _read = 0;
        }
        char chunk[16 << 10];
        for (;;) {
            const ssize_t got = ::recv(_fd, chunk, sizeof chunk, 0);
            if (got > 0) {
                _buffer.append(chunk, static_cast<std::size_t>(got));
                return true;
            }
            if (got == 0) {
                ended = true;
                error = "the server closed the connection before the answer was whole";
                return false;
            }
            if (errno == EINTR) continue;
            if (errno != EAGAIN || wait(_fd, POLLIN, _deadline) <= 0) return failed("receiving the answer");
        }
    }

    HttpTransfer& _transfer;
    Clock::time_point _start, _deadline;
    int _fd = -1;
    std::string _buffer;
    // Where the unread part of the buffer starts; everything before it has been handed out.
    std::size_t _read = 0;
};

struct Head {
    long status = 0;
    HttpHeaders headers;
    std::optional<std::string> Value(std::string_view name) const {
        for (const auto& [headerName, value] : headers) {
            // Header names are compared without regard to case, and the first of several equal
            // names wins.
            if (lower(headerName) == lower(name)) return value;
        }
        return std::nullopt;
    }
};

// Each line of a head is capped by the connection; this caps a head's lines together, so that a server
// sending header after header (or interim answer after interim answer) cannot grow the answer without end.
bool withinHead(Connection& connection, std::size_t& bytes, const std::string& line) {
    // The two bytes for the line end are counted too, so that even empty lines use up the
    // allowance.
    bytes += line.size() + 2;
    if (bytes <= kMaxHeadBytes) return true;
    connection.error = "the answer's head is longer than " + std::to_string(kMaxHeadBytes) + " bytes";
    return false;
}

// The status line and headers of the final answer; interim answers (100 Continue) are passed over.
bool readHead(Connection& connection, Head& head) {
    std::string line;
    // Declared outside the loop, so that interim answers and the final one share a single
    // allowance.
    std::size_t bytes = 0;
    for (;;) {
        if (!connection.Line(line) || !withinHead(connection, bytes, line)) return false;
        long status = 0;
        // In "HTTP/1.1 200 OK" the space is at index 8 and the code at 9 to 11, hence the least
        // length of 12, which is checked before those places are read.
        if (!line.starts_with("HTTP/1.") || line.size() < 12 || line[8] != ' ' ||
            std::from_chars(line.data() + 9, line.data() + 12, status).ec != std::errc{}) {
            connection.error = "the answer is not HTTP/1";
            return false;
        }
        // Starts afresh for each answer, so that the headers of an interim one do not leak into
        // the final one.
        head = {status, {}};
        while (connection.Line(line) && withinHead(connection, bytes, line) && !line.empty()) {
            const std::size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::size_t start = colon + 1;
            while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
            std::size_t end = line.size();
            while (end > start && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
            head.headers.emplace_back(line.substr(0, colon), line.substr(start, end - start));
        }
        // The loop above ends at the blank line or on a failure; only the error tells them apart.
        if (!connection.error.empty()) return false;
        if (status >= 200 || status < 100) return true;
    }
}

bool readExactly(Connection& connection, HttpTransfer& transfer, unsigned long long length) {
    std::string_view bytes;
    while (length > 0) {
        // The minimum is taken in the wide type before the cast, so a length beyond size_t is not
        // cut off. Some may give fewer bytes than asked for, so length falls by what came.
        if (!connection.Some(static_cast<std::size_t>(std::min<unsigned long long>(length, 1 << 20)), bytes))
            return false;
        if (!transfer.TakeBody(bytes.data(), bytes.size())) return false;
        length -= bytes.size();
    }
    return true;
}

bool readChunked(Connection& connection, HttpTransfer& transfer) {
    std::string line;
    for (;;) {
        if (!connection.Line(line)) return false;
        unsigned long long size = 0;
        // Sizes are hexadecimal and parsing stops at the first other character, so "1a;name=x"
        // reads as 26 and the extension is ignored.
        const auto parsed = std::from_chars(line.data(), line.data() + line.size(), size, 16);
        if (parsed.ec != std::errc{} || parsed.ptr == line.data()) {
            connection.error = "the answer's chunks are malformed";
            return false;
        }
        if (size == 0) {
            std::size_t trailer = 0;
            // Trailing headers after the last chunk are read and dropped, under an allowance of
            // their own.
            while (connection.Line(line) && withinHead(connection, trailer, line) && !line.empty()) {}
            return connection.error.empty();
        }
        // The extra Line takes the line end that follows the chunk's data; left in place, it would
        // be read as the next chunk's size.
        if (!readExactly(connection, transfer, size) || !connection.Line(line)) return false;
    }
}

bool readToTheEnd(Connection& connection, HttpTransfer& transfer) {
    std::string_view bytes;
    while (connection.Some(1 << 20, bytes)) {
        if (!transfer.TakeBody(bytes.data(), bytes.size())) return false;
    }
    // With no length announced, the server's close is the regular end; a timeout or a cancel
    // leaves ended false and fails.
    return connection.ended;
}

// Chunked framing is looked for before the length and wins when a head has both. Statuses 204 and
// 304 have no body, and waiting for one would only run until the close.
bool readBody(Connection& connection, HttpTransfer& transfer, const Head& head) {
    if (head.status == 204 || head.status == 304) return true;
    if (const auto coding = head.Value("Transfer-Encoding");
        coding && lower(*coding).find("chunked") != std::string::npos) {
        return readChunked(connection, transfer);
    }
    if (const auto length = head.Value("Content-Length")) {
        unsigned long long bytes = 0;
        if (std::from_chars(length->data(), length->data() + length->size(), bytes).ec != std::errc{}) {
            connection.error = "the answer's length is malformed";
            return false;
        }
        // Refused before a byte of it is taken, as a file that would not fit.
        if (bytes > transfer.Options().maxBodyBytes) {
            transfer.SetTooLarge();
            return false;
        }
        return readExactly(connection, transfer, bytes);
    }
    return readToTheEnd(connection, transfer);
}

std::string request(const Address& address, const HttpTransfer& transfer) {
    const auto& form = transfer.FormBody();
    // Asking the server to close fits the one connection per hop, and lets a body without a length
    // end with the stream.
    std::string text = (form ? "POST " : "GET ") + address.target + " HTTP/1.1\r\nHost: " + address.hostHeader +
                       "\r\nAccept: */*\r\nConnection: close\r\n";
    for (const auto& [name, value] : transfer.Options().headers) text += name + ": " + value + "\r\n";
    if (form) {
        text += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(form->size()) +
                "\r\n\r\n" + *form;
    } else {
        text += "\r\n";
    }
    return text;
}

}  // namespace

Ending Run(HttpTransfer& transfer) {
    const HttpRequestOptions& options = transfer.Options();
    // Taken once, before the loop, so that all redirects together share the total and the connect
    // timeout.
    const auto start = Clock::now();
    const auto after = [start](double seconds) {
        return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    };
    const auto deadline = after(options.totalTimeoutSeconds);
    const auto connectDeadline = after(options.connectTimeoutSeconds);
    HttpResponse& response = transfer.Response();
    for (;;) {
        const auto address = parse(transfer.Url());
        if (!address) {
            const std::string scheme = schemeOf(transfer.Url());
            response.transportError = scheme.empty() || startsWithLetters(scheme, "http")
                                          ? "the address " + transfer.Url() + " is malformed"
                                          : "the protocol \"" + scheme + "\" is not supported";
            return Ending::Done;
        }
        Connection connection(transfer, start, deadline);
        Head head;
        if (!connection.Open(*address, connectDeadline) || !connection.Send(request(*address, transfer)) ||
            !readHead(connection, head)) {
            response.transportError = connection.error;
            return Ending::Done;
        }
        const auto location = head.Value("Location");
        // A 304 is an answer in itself, and a redirect status without a Location has nowhere to
        // go, so both are delivered like other answers.
        if (head.status >= 300 && head.status < 400 && head.status != 304 && location) {
            // Tested before it is lowered: with 1 left this redirect is followed and the next one
            // refused.
            if (transfer.RedirectsLeft()-- <= 0) {
                response.transportError = "more than " + std::to_string(options.maxRedirects) + " redirects";
                return Ending::Done;
            }
            transfer.Url() = resolve(*address, *location);
            transfer.DropFormBody();
            // The response has no result yet at this point; the transfer's address already names
            // the https target from which the caller goes on.
            if (IsHttps(transfer.Url())) return Ending::ToHttps;
            continue;
        }
        // The body is read by the head's framing (chunks or length), so the headers move only after it.
        const bool read = readBody(connection, transfer, head);
        // Moved even when the body failed, so the headers are available beside the transport
        // error.
        response.headers = std::move(head.headers);
        if (!read) {
            response.transportError = connection.error;
            return Ending::Done;
        }
        response.status = head.status;
        // Says only that a whole answer arrived; a 404 sets it too, with its status beside it.
        response.transportOk = true;
        return Ending::Done;
    }
}

bool IsHttps(std::string_view url) { return startsWithLetters(url, "https://"); }

}  // namespace engine::PlainHttp
