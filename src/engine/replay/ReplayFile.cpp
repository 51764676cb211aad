/*
 * Turns a ReplayFile into bytes and back. Write lays the fields out with payload() and hands them
 * to Pack, which compresses them, puts the header in front and a checksum behind. Read goes the
 * other way: it checks the magic, the checksum, the format and version and the claimed size before
 * it unpacks, and parse() then checks the fields themselves. A short or invalid field does not
 * stop parse() at once: the failure sticks in the Reader and is asked for once, at the end.
 */
#include "engine/replay/ReplayFile.h"

#include <zlib.h>

#include <bit>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Pack cuts the version text to this length, which keeps it well inside the header's u16 length
// field.
constexpr std::size_t kMaxVersionBytes = 256;

class Writer {
public:
    void U8(std::uint8_t v) { _out += static_cast<char>(v); }
    void U16(std::uint16_t v) { little(v, 2); }
    void U32(std::uint32_t v) { little(v, 4); }
    void U64(std::uint64_t v) { little(v, 8); }
    void I64(long long v) { U64(static_cast<std::uint64_t>(v)); }
    // The bit pattern is stored, not a decimal form, so a time step comes back as exactly the same
    // double.
    void F64(double v) { U64(std::bit_cast<std::uint64_t>(v)); }
    void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
    void Text(std::string_view v) {
        U64(v.size());
        _out.append(v);
    }
    void Raw(std::string_view v) { _out.append(v); }
    std::string& Bytes() { return _out; }

private:
    // Shifts rather than copies memory, so the lowest byte comes first on any machine: 0x0102 in
    // two bytes is written as 02 01.
    void little(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) _out += static_cast<char>((v >> (8 * i)) & 0xff);
    }
    std::string _out;
};

// Every read is checked against what is left; the first failure sticks.
class Reader {
public:
    explicit Reader(std::string_view in) : _in(in) {}
    bool Ok() const { return _ok; }
    bool AtEnd() const { return _at == _in.size(); }
    std::uint8_t U8() { return static_cast<std::uint8_t>(little(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(little(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(little(4)); }
    std::uint64_t U64() { return little(8); }
    long long I64() { return static_cast<long long>(U64()); }
    double F64() { return std::bit_cast<double>(U64()); }
    float F32() { return std::bit_cast<float>(U32()); }
    std::string Text() { return Raw(U64()); }
    std::string Raw(std::uint64_t size) {
        // Compared with what is left, because _at + size could wrap around for a huge size read
        // from the file. A refused read returns an empty string and leaves _at where it was.
        if (!_ok || size > _in.size() - _at) return fail(), std::string();
        std::string out(_in.substr(_at, size));
        _at += size;
        return out;
    }
    // A count of things of at least minBytes each: never more than what is left could hold.
    std::size_t Count(std::size_t minBytes) {
        const std::uint64_t count = U64();
        // Dividing what is left avoids the overflow count * minBytes could have, and it bounds the
        // vector the caller sizes from the result: with 100 bytes left and minBytes 22, a count of
        // 4 passes and 5 fails and gives 0.
        if (!_ok || count > (_in.size() - _at) / minBytes) return fail(), 0;
        return static_cast<std::size_t>(count);
    }
    void Check(bool condition) {
        if (!condition) fail();
    }

private:
    void fail() { _ok = false; }
    std::uint64_t little(int bytes) {
        // A failed read gives 0 and does not move, so callers can read on without testing each
        // value, as long as they ask Ok() before using any.
        if (!_ok || static_cast<std::size_t>(bytes) > _in.size() - _at) return fail(), 0;
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<std::uint64_t>(static_cast<unsigned char>(_in[_at + i])) << (8 * i);
        _at += bytes;
        return v;
    }
    std::string_view _in;
    std::size_t _at = 0;
    bool _ok = true;
};

std::uint32_t crc(std::string_view bytes) {
    // zlib's starting value. Each call below continues from the sum so far, so the parts give the
    // same result as one pass.
    uLong sum = crc32(0L, Z_NULL, 0);
    // zlib takes at most uInt bytes at a time.
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t part = std::min<std::size_t>(bytes.size() - at, 1u << 30);
        sum = crc32(sum, reinterpret_cast<const Bytef*>(bytes.data() + at), static_cast<uInt>(part));
        at += part;
    }
    return static_cast<std::uint32_t>(sum);
}

void writePairs(Writer& w, const std::vector<std::pair<std::string, std::string>>& pairs) {
    w.U64(pairs.size());
    for (const auto& [name, value] : pairs) {
        w.Text(name);
        w.Text(value);
    }
}

std::vector<std::pair<std::string, std::string>> readPairs(Reader& r) {
    // The smallest pair takes 16 bytes: two u64 lengths with empty texts.
    std::vector<std::pair<std::string, std::string>> pairs(r.Count(16));
    for (auto& [name, value] : pairs) {
        name = r.Text();
        value = r.Text();
    }
    return pairs;
}

// One past Resize and F5: parse() refuses a kind or key from these values up, so an enumerator
// with a higher value needs these lines changed before its recordings can be read.
constexpr auto kInputKinds = static_cast<std::uint8_t>(InputEvent::Kind::Resize) + 1;
constexpr auto kKeys = static_cast<std::uint8_t>(KeyCode::F5) + 1;

// Nothing in the bytes names a field, so parse() must read the same fields in the same order and
// widths. A change here needs the same change there, in the minimum sizes it gives to Count, and
// in kFormat, so that older files are refused and not misread.
std::string payload(const ReplayFile& file) {
    Writer w;
    writePairs(w, file.setup);
    writePairs(w, file.files);
    w.U64(file.steps.size());
    for (double step : file.steps) w.F64(step);
    w.U64(file.inputs.size());
    for (const auto& [frame, e] : file.inputs) {
        w.I64(frame);
        w.U8(static_cast<std::uint8_t>(e.kind));
        w.F32(e.screen.x);
        w.F32(e.screen.y);
        w.F32(e.wheel);
        w.U8(static_cast<std::uint8_t>(e.key));
    }
    w.U64(file.pauses.size());
    for (const auto& [frame, paused] : file.pauses) {
        w.I64(frame);
        w.U8(paused ? 1 : 0);
    }
    w.U64(file.http.size());
    for (const auto& [frame, a] : file.http) {
        w.I64(frame);
        w.U64(a.request);
        w.Text(a.url);
        w.U8(a.response.transportOk ? 1 : 0);
        w.I64(a.response.status);
        w.Text(a.response.body);
        writePairs(w, a.response.headers);
        w.Text(a.response.transportError);
        w.Text(a.fileBody);
    }
    w.U64(file.answers.size());
    for (const auto& [frame, ticket] : file.answers) {
        w.I64(frame);
        w.U64(ticket);
    }
    // Bytes() returns a reference, so without the move the whole payload would be copied.
    return std::move(w.Bytes());
}

// Frames of the recorded events: in order, each within the session's frames.
bool inOrder(long long& last, long long frame, std::size_t frames) {
    // Equal frames pass, since one frame can hold many events: with last = 5 and frames = 10,
    // frames 5 to 10 pass, 4 and 11 fail. The test for less than 1 comes first, so the cast to
    // unsigned never sees a negative number.
    if (frame < 1 || frame < last || static_cast<std::uint64_t>(frame) > frames) return false;
    last = frame;
    return true;
}

std::optional<ReplayFile> parse(std::string_view bytes) {
    Reader r(bytes);
    ReplayFile file;
    file.setup = readPairs(r);
    file.files = readPairs(r);
    for (const auto& [path, content] : file.files) r.Check(ReplayFile::IsSafePath(path));
    file.steps.resize(r.Count(8));
    for (double& step : file.steps) {
        step = r.F64();
        r.Check(std::isfinite(step) && step >= 0);
    }
    // The steps are read before the events because their count is the upper limit for each event's
    // frame.
    const std::size_t frames = file.steps.size();
    long long last = 0;
    // An input takes 22 bytes: frame 8, kind 1, three floats 12, key 1.
    file.inputs.resize(r.Count(22));
    for (auto& [frame, e] : file.inputs) {
        frame = r.I64();
        const std::uint8_t kind = r.U8();
        e.screen.x = r.F32();
        e.screen.y = r.F32();
        e.wheel = r.F32();
        const std::uint8_t key = r.U8();
        r.Check(inOrder(last, frame, frames) && kind < kInputKinds && key < kKeys && std::isfinite(e.screen.x) &&
                std::isfinite(e.screen.y) && std::isfinite(e.wheel));
        // A failed check only marks the reader and the loop goes on, so the remainder keeps the
        // cast within range even for a refused byte. It leaves an accepted byte unchanged.
        e.kind = static_cast<InputEvent::Kind>(kind % kInputKinds);
        e.key = static_cast<KeyCode>(key % kKeys);
    }
    // Each list is ordered on its own, so the order check starts over.
    last = 0;
    file.pauses.resize(r.Count(9));
    for (auto& [frame, paused] : file.pauses) {
        frame = r.I64();
        const std::uint8_t flag = r.U8();
        r.Check(inOrder(last, frame, frames) && flag <= 1);
        paused = flag == 1;
    }
    last = 0;
    file.http.resize(r.Count(57));
    for (auto& [frame, a] : file.http) {
        frame = r.I64();
        a.request = r.U64();
        a.url = r.Text();
        const std::uint8_t ok = r.U8();
        a.response.transportOk = ok == 1;
        a.response.status = static_cast<long>(r.I64());
        a.response.body = r.Text();
        a.response.headers = readPairs(r);
        a.response.transportError = r.Text();
        a.fileBody = r.Text();
        r.Check(inOrder(last, frame, frames) && ok <= 1 && a.request > 0);
    }
    last = 0;
    file.answers.resize(r.Count(16));
    for (auto& [frame, ticket] : file.answers) {
        frame = r.I64();
        ticket = r.U64();
        r.Check(inOrder(last, frame, frames) && ticket > 0);
    }
    // Bytes left over after the last list make the payload invalid too.
    r.Check(r.AtEnd());
    if (!r.Ok()) return std::nullopt;
    return file;
}

}  // namespace

std::optional<std::string> ReplayFile::Setup(std::string_view name) const {
    // If a name is listed twice, the first entry wins.
    for (const auto& [key, value] : setup) {
        if (key == name) return value;
    }
    return std::nullopt;
}

bool ReplayFile::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    std::size_t start = 0;
    for (;;) {
        // min turns "not found" into the path's end, so the last part is checked like the others.
        // "data/GDAnts" passes as two parts; "a//b" and "a/" fail on an empty part, "a/../b" on
        // the "..".
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.find('\0') != std::string_view::npos) return false;
        if (end == path.size()) return true;
        start = end + 1;
    }
}

std::string ReplayFile::Write() const { return Pack(payload(*this), gameVersion); }

std::string ReplayFile::Pack(std::string_view raw, std::string_view version) {
    // compressBound is zlib's worst case. compress2 overwrites packedSize with the length it used,
    // and the string is then cut to that.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
    packed.resize(packedSize);
    const std::string_view named = version.substr(0, kMaxVersionBytes);
    Writer w;
    w.Raw(kMagic);
    w.U32(kFormat);
    w.U16(static_cast<std::uint16_t>(named.size()));
    w.Raw(named);
    w.U64(raw.size());
    w.Raw(packed);
    // The checksum is computed before U32 appends it, so it covers the magic and the header as
    // well as the packed payload.
    w.U32(crc(w.Bytes()));
    return std::move(w.Bytes());
}

std::optional<ReplayFile> ReplayFile::Read(std::string_view bytes, std::string_view version, std::string& problem) {
    if (!bytes.starts_with(kMagic)) {
        problem = "it is not a replay of this game";
        return std::nullopt;
    }
    const std::string_view body = bytes.substr(0, bytes.size() >= 4 ? bytes.size() - 4 : 0);
    Reader tail(bytes.substr(body.size()));
    // The shortest file is 8 magic + 4 format + 2 version length + 8 payload size + 4 checksum =
    // 26 bytes. The length is tested first, so a shorter one is refused without computing a
    // checksum.
    if (bytes.size() < kMagic.size() + 4 + 2 + 8 + 4 || crc(body) != tail.U32()) {
        problem = "it is damaged (cut short or changed: its checksum does not match)";
        return std::nullopt;
    }
    Reader r(body.substr(kMagic.size()));
    const std::uint32_t format = r.U32();
    const std::string madeBy = r.Raw(r.U16());
    // Compared before the payload size is read, so that an intact file from another version is
    // reported as such and not as damaged.
    if (format != kFormat || madeBy != version) {
        problem = "it was made by another version of the game (" + (madeBy.empty() ? std::string("unknown") : madeBy) +
                  ", replay format " + std::to_string(format) + "; this is " + std::string(version) +
                  ", replay format " + std::to_string(kFormat) + ")";
        return std::nullopt;
    }
    const std::uint64_t rawSize = r.U64();
    // Takes the rest of the body. If fewer than 8 bytes were left for the payload size, this
    // subtraction wraps around, but the reader has failed by then and Raw returns an empty string.
    const std::string packed = r.Raw(body.size() - kMagic.size() - 4 - 2 - madeBy.size() - 8);
    // zlib packs at most about a thousand to one: a larger claim is a damaged size.
    if (!r.Ok() || rawSize > kMaxPayloadBytes || rawSize > packed.size() * 1100 + 1024) {
        problem = "it is damaged (its content is larger than a replay can be)";
        return std::nullopt;
    }
    // Allocated only once the claimed size has passed the limits above: 100 packed bytes, for
    // example, may claim at most 100 * 1100 + 1024 = 111024.
    std::string raw(rawSize, '\0');
    uLongf unpacked = static_cast<uLongf>(rawSize);
    const int result = uncompress(reinterpret_cast<Bytef*>(raw.data()), &unpacked,
                                  reinterpret_cast<const Bytef*>(packed.data()), static_cast<uLong>(packed.size()));
    // A stream that ends early still gives Z_OK, with a smaller length, so the length is compared
    // as well.
    if (result != Z_OK || unpacked != rawSize) {
        problem = "it is damaged (its content does not unpack)";
        return std::nullopt;
    }
    auto file = parse(raw);
    if (!file) {
        problem = "it is damaged (its content is not a whole replay)";
        return std::nullopt;
    }
    // The version stands in the header and not in the payload, so parse() leaves it empty.
    file->gameVersion = madeBy;
    return file;
}

}  // namespace engine
