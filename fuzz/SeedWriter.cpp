// Writes the seed corpus of every fuzz target with the project's own writers: the engine's Saver and the
// fixture builders over it, the image, texture, name-table, master-data and zip writers of the test
// support, the kit's own framing and fragmenting, and the key/value file's own save. Run by the build into
// <out>/<Target>/; the seed replay of each target reads that folder, so a target without seeds fails.
#include "Game/protocol/core/GPPacketCatalogue.h"
#include "Game/protocol/core/GPPacketSchema.h"
#include "engine/core/ChunkedFile.h"
#include "engine/core/DataPath.h"
#include "engine/core/KeyValueFile.h"
#include "engine/core/PointerTo.h"
#include "engine/core/Saver.h"
#include "engine/core/StringUtil.h"
#include "engine/core/WeakPointerTo.h"
#include "engine/render/JPEGLoader.h"
#include "engine/render/PNGLoader.h"
#include "engine/resources/ResourcePatcherFiles.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIView.h"
#include "engine/ui/ViewFactory.h"
#include "platform/store/LocalStore.h"
#include "platform/foundation/BinaryPropertyList.h"
#include "sdk/messenger_a/PeltaApi/PeltaOpenApiUtility.h"
#include "sdk/messenger_a/APIResponse.h"
#include "platform/foundation/KeyedArchive.h"
#include "netkit/AddrPort.h"
#include "netkit/ByteArray.h"
#include "netkit/HostNamePort.h"
#include "netkit/Message.h"
#include "netkit/NetClientSettings.h"
#include "client/MessageType.h"
#include "devworld/JPEGWriter.h"
#include "devworld/Mp3Writer.h"
#include "devworld/KTXWriter.h"
#include "devworld/KitServerPeer.h"
#include "devworld/LayoutWriter.h"
#include "devworld/MasterDataWriter.h"
#include "devworld/MeshFixture.h"
#include "devworld/NameTableWriter.h"
#include "devworld/PNGWriter.h"
#include "tests/support/PVRWriter.h"
#include "devworld/SceneFileWriter.h"
#include "tests/support/SerialPeer.h"
#include "tests/support/CrashUploadPeer.h"
#include "platform/foundation/AppFolders.h"
#include "platform/keychain/Keychain.h"
#include "sdk/crash/FyxCrashMetaData.h"
#include "sdk/crash/FyxCrashStrategy.h"
#include "sdk/crash/FyxEncryptUtil.h"
#include "sdk/crash/FyxExpObj.h"
#include "sdk/crash/FyxFilePersistHandler.h"
#include "sdk/crash/FyxLocalStrategy.h"
#include "sdk/crash/FyxMixPackage.h"
#include "sdk/crash/FyxSummaryInfo.h"
#include "sdk/crash/FyxUploadSettings.h"
#include "sdk/payment/RZKeyManager.h"
#include "devworld/TempDir.h"
#include "devworld/ZipFixture.h"
#include "fuzz/BattleFuzzInput.h"
#include "transport/SendFragRefs.h"
#include "transport/SmallStackAllocMessage.h"
#include "transport/TcpLayer_Common.h"
#include "transport/UdpPacketFragBoard.h"
#include "transport/UdpPacketFragBoardDg.h"
#include "transport/UdpPacketFragBoardOutput.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include "sdk/platform/TeaCipher.h"

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace Fx = TestSupport::MeshFixture;
namespace Sf = TestSupport::SceneFile;
using Engine::PointerTo;
using Engine::Saver;
using Bytes = std::string;

// Root of the corpus. main sets it from its argument before the first seed is written, and Seed
// puts each file at g_out/target/name.
fs::path g_out;
// Counts calls of Seed, for the closing line of main. Two seeds with the same target and name
// count twice but leave one file, since the second overwrites the first.
int g_written = 0;
// Set by ImageSeed when a picture does not decode. The run goes on, so one run reports all such
// pictures, and main turns the flag into exit status 1 at the end.
bool g_failed = false;

// A literal with its zero bytes.
template <std::size_t N> Bytes Lit(const char (&text)[N]) {
    // N counts the terminating zero the compiler adds, so N - 1 drops that one and keeps the zeros
    // written in the literal: Lit("\x00") is one zero byte, where Bytes("\x00") would be empty,
    // because a string built from a plain pointer stops at the first zero.
    return Bytes(text, N - 1);
}

// Turns the byte vectors of the writers into the string form that Seed takes. The bytes are copied
// as they are, zeros included.
Bytes FromVector(const std::vector<uint8_t>& v) {
    return Bytes(v.begin(), v.end());
}

// Copies the written part of the message, GetLength() bytes from its start, so the result stays
// valid after the message is gone.
Bytes FromMessage(const Netkit::CMessage& m) {
    return Bytes(reinterpret_cast<const char*>(m.GetData()), static_cast<std::size_t>(m.GetLength()));
}

// The one place where seeds reach the disk. The target's folder is made on first use, and the file
// is opened in binary mode because seeds hold arbitrary bytes, line ends among them, that must not
// be translated. Within a target the names must differ: opening the file again under the same name
// empties it.
void Seed(const char* target, const std::string& name, const Bytes& bytes) {
    const fs::path folder = g_out / target;
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ++g_written;
}

// Runs a writer that wants a path and returns what it wrote.
Bytes ThroughFile(const std::function<bool(const std::string&)>& write) {
    // The folder is static, so all calls share one file name and each writer overwrites the result
    // of the one before. That works because the content is read back before returning; a writer
    // must therefore not call ThroughFile itself.
    static TestSupport::TempDir dir;
    const std::string path = dir.File("seed.bin");
    // A writer that reports failure ends the run at once with status 1. Going on would read back a
    // missing file or the bytes of an earlier seed under this seed's name.
    if (!write(path)) {
        std::fprintf(stderr, "a seed writer failed\n");
        std::exit(1);
    }
    return TestSupport::TempDir::Read(path);
}

// Game packets: header (size, id, 0) and a body of the catalogue's size, zero and patterned.
Bytes Packet(uint16_t id, std::size_t size, uint8_t fill) {
    // The whole packet is filled first and the header is then written over its first six bytes, so
    // the fill shows only in the body. At least six bytes are made, as p[0] to p[5] are assigned
    // below whatever size was asked for.
    Bytes p(size < 6 ? 6 : size, static_cast<char>(fill));
    // Size and id go out low byte first, and the size counts the header too. Packet(300, 8, 1)
    // gives 08 00 2C 01 00 00 01 01, since 300 is 0x012C. Both fields have 16 bits, so a size
    // above 65535 would not fit.
    p[0] = static_cast<char>(p.size() & 0xFF);
    p[1] = static_cast<char>(p.size() >> 8);
    p[2] = static_cast<char>(id & 0xFF);
    p[3] = static_cast<char>(id >> 8);
    p[4] = 0;
    p[5] = 0;
    return p;
}

// Writes two packets for each id, with a body of zeros and one of ones. The names are built from
// the id, so an id listed twice adds no file.
void PacketSeeds(const char* target, const std::vector<uint16_t>& ids) {
    for (uint16_t id : ids) {
        const GPPacketInfo* info = GPPacketSchema::Find(id);
        // An id that the catalogue does not know still gets a seed, with 64 bytes in all: 6 of
        // header and 58 of body.
        const std::size_t size = info != nullptr ? info->size : 64;
        Seed(target, "id" + std::to_string(id) + "_zero", Packet(id, size, 0));
        Seed(target, "id" + std::to_string(id) + "_ones", Packet(id, size, 1));
    }
}

// Two bytes pick the answer id (from low up to, not with, high) by its place among the catalogue's answers
// in that range; the rest is the body, all zeros or all ones.
void AnswerSeeds(const char* target, const std::string& prefix, int low, int high) {
    // The place among the matching answers, not in the whole catalogue. It has to be counted with
    // the same filter and in the same order as the target uses; otherwise a seed's body would be
    // read as a different packet.
    int index = 0;
    for (const GPPacketInfo& info : GPPacketSchema::GetCatalogue()) {
        // The range is half open, so the two calls in Packets, 0 to 2000 and 2000 to 0x10000,
        // share no id. An entry skipped here does not advance the index.
        if (info.id < low || info.id >= high || (info.directions & GPDirection::Answer) == 0) {
            continue;
        }
        // The size in the catalogue includes the six header bytes, and these seeds hold only the
        // body. The test keeps the unsigned subtraction from wrapping round to a huge length when
        // an entry is six bytes or smaller.
        const std::size_t body = info.size > 6 ? info.size - 6u : 0u;
        for (uint8_t fill : {0, 1}) {
            Bytes seed;
            // The place is written low byte first: the answer with index 300 begins with 2C 01.
            // Both fills of an answer carry the same index, because it advances only after the
            // inner loop.
            seed.push_back(static_cast<char>(index & 0xFF));
            seed.push_back(static_cast<char>(index >> 8));
            seed.append(body, static_cast<char>(fill));
            Seed(target, prefix + std::to_string(info.id) + "_" + std::to_string(fill), seed);
        }
        ++index;
    }
}

void Packets() {
    // The ids are handed over as plain numbers, and PacketSeeds looks up their sizes, so a changed
    // size in the catalogue reaches these seeds without an edit here.
    PacketSeeds("PacketViewFuzz", {12, 21, 81, 90, 100, 120, 130, 240, 250, 261});
    PacketSeeds("BattleGuildPacketFuzz", {300,  303,  311,  341,  600,  610,  700,  710,  800,  853,  854,
                                          1321, 1327, 1330, 1336, 1339, 1342, 1345, 1364, 1367, 1370, 1373});
    AnswerSeeds("PacketAnswerFuzz", "answer", 2000, 0x10000);
    AnswerSeeds("ServerPacketFuzz", "packet", 0, 2000);
}

void NameTables() {
    TestSupport::NameTableWriter table;
    // The table has a gap, from 2 to 7, and an empty name at 2, so the seed covers more than an
    // unbroken run of names.
    table.Add(0, "ui/frame.vyc").Add(1, "ui/button.vyc").Add(2, "").Add(7, "font/main.ttf");
    Seed("GameDataNameTableFuzz", "names", table.Bytes());
    TestSupport::NameTableWriter cut;
    cut.Add(1, "ui/only.vyc").AddRecord(400, 2, "short").AddRaw("\x05");
    Seed("GameDataNameTableFuzz", "cut", cut.Bytes());
}

void Textures() {
    TestSupport::KTXWriter rgba;
    rgba.width = 2;
    rgba.height = 2;
    // Two levels with four bytes for a pixel: 2 x 2 pixels take 16 bytes and the 1 x 1 level below
    // takes 4. Width, height and the level sizes have to be changed together.
    rgba.levels = {Bytes(16, '\x40'), Bytes(4, '\x80')};
    Seed("KTXFileFuzz", "rgba_mips", rgba.Encode());
    TestSupport::KTXWriter etc;
    // In a KTX header compressed data is marked by a glType and glFormat of zero and a glTypeSize
    // of 1, unlike the pixels of the first seed.
    etc.glType = 0;
    etc.glTypeSize = 1;
    etc.glFormat = 0;
    etc.glInternalFormat = 0x8D64;
    etc.glBaseInternalFormat = 0x1907;
    etc.width = 4;
    etc.height = 4;
    // One compressed block of 4 x 4 pixels takes 8 bytes in ETC1, which is the whole picture here.
    etc.levels = {Bytes(8, '\x11')};
    // The explicit count is needed because the text holds zeros. It takes 16 bytes: the length
    // field, which says 12 with its low byte first, and the 12 bytes that this length announces.
    etc.keyValueData = Bytes("\x0c\x00\x00\x00KTXorient\x00S=r", 16);
    Seed("KTXFileFuzz", "etc1", etc.Encode());
    // Works on a copy, so the size and the two levels of the first seed are kept while the number
    // of faces and the byte order change.
    TestSupport::KTXWriter cube = rgba;
    cube.faces = 6;
    cube.bigEndian = true;
    Seed("KTXFileFuzz", "cube_big_endian", cube.Encode());

    for (int format : {0, 2, 3}) {
        TestSupport::PVRWriter pvr;
        pvr.pixelFormat = static_cast<uint64_t>(format);
        pvr.width = 16;
        pvr.height = 16;
        pvr.mipCount = 3;
        pvr.metadata = Bytes(12, '\x01');
        // The pixel data must fit the header fields set above: the same 16 x 16 size and the same
        // three levels. Format 0 is PVRTC with 2 bits a pixel, formats 2 and 3 have 4 bits, hence
        // the choice by format < 2.
        pvr.data = TestSupport::PVRWriter::ChainData(16, 16, format < 2 ? 2 : 4, 3);
        Seed("PVRHeaderFuzz", "pvrtc" + std::to_string(format), pvr.Encode());
    }
}

// An image seed: the targets take its first byte as the row order, so the image follows one choice byte
// (the seeds alternate between the two orders). A seed the loader cannot decode would only exercise the
// signature check: the run fails instead.
template <class Loader> void ImageSeed(const char* target, const std::string& name, const Bytes& image) {
    // These statics exist once for each Loader type, not once for the program: PNG and JPEG seeds
    // have separate folders and separate counts.
    static TestSupport::TempDir dir;
    static int s_order = 0;
    const std::string file = dir.File("image.bin");
    {
        // The inner block ends the stream's life, which flushes and closes the file. Without it
        // the loader below could open a file whose bytes are still in the stream's buffer.
        std::ofstream out(file, std::ios::binary);
        out.write(image.data(), static_cast<std::streamsize>(image.size()));
    }
    Loader loader(file.c_str(), false);
    // No pixels means that the loader refused the image. This only sets the flag, unlike the
    // immediate exit in ThroughFile, and the seed is still written.
    if (loader.GetPixels() == nullptr) {
        std::fprintf(stderr, "seed %s/%s does not decode\n", target, name.c_str());
        g_failed = true;
    }
    // The choice byte is the lowest bit of the running count, so it goes 0, 1, 0 and so on in the
    // order of the calls: grey1 gets 0 and grey8 gets 1. Adding a case in the middle flips the
    // byte of those after it.
    Seed(target, name, Bytes(1, static_cast<char>(s_order++ & 1)) + image);
}

void Images() {
    struct PngCase {
        const char* name;
        int colorType;
        int bitDepth;
        bool interlaced;
    };
    // The columns are name, PNG colour type, bits for a sample and interlacing. The colour type
    // decides the channel count below and whether a palette has to be supplied.
    const PngCase cases[] = {{"grey1", 0, 1, false},   {"grey8", 0, 8, false},      {"grey16", 0, 16, true},
                             {"rgb8", 2, 8, false},    {"rgb16", 2, 16, false},     {"palette4", 3, 4, false},
                             {"palette8", 3, 8, true}, {"grey_alpha", 4, 8, false}, {"rgba8", 6, 8, true}};
    for (const PngCase& c : cases) {
        TestSupport::PNGWriter png;
        png.width = 5;
        png.height = 3;
        png.colorType = c.colorType;
        png.bitDepth = c.bitDepth;
        png.interlaced = c.interlaced;
        const int channels = TestSupport::PNGWriter::ChannelsOf(c.colorType);
        // The largest value a sample can hold: 1 for one bit, 255 for eight, 65535 for sixteen.
        const int top = (1 << c.bitDepth) - 1;
        for (int i = 0; i < png.width * png.height * channels; ++i) {
            // A fixed pattern keeps the seeds the same from run to run. The remainder keeps each
            // sample in range: with 8 bits, i = 7 gives 259 % 256 = 3. For palette images the
            // samples are palette indices and must stay below 4, the number of colours set below,
            // even though 8 bits could hold more.
            png.samples.push_back(static_cast<uint16_t>((i * 37) % (c.colorType == 3 ? 4 : top + 1)));
        }
        if (c.colorType == 3) {
            png.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};
            // Two transparency values for four colours: PNG allows this list to be shorter than
            // the palette, and the remaining colours count as opaque.
            png.transparency = {255, 128};
        } else if (c.colorType == 2 && c.bitDepth == 8) {
            // For an RGB image the transparency is a single colour, given as three samples, not a
            // list of alpha values. Only the 8-bit case has it, so rgb16 covers RGB without
            // transparency.
            png.transparency = {1, 2, 3};
        }
        ImageSeed<PNGLoader>("PNGLoaderFuzz", c.name, png.Encode());
    }
    for (int components : {1, 3, 4}) {
        TestSupport::JPEGWriter jpeg;
        // JPEG codes blocks of 8 x 8, and neither 9 nor 7 is a multiple of 8, so the image has
        // partly filled blocks at its right and bottom edges.
        jpeg.width = 9;
        jpeg.height = 7;
        jpeg.components = components;
        jpeg.quality = 75;
        for (int i = 0; i < jpeg.width * jpeg.height * components; ++i) {
            // The cast keeps the low eight bits, so the pattern wraps: i = 20 gives 260, stored as
            // 4.
            jpeg.pixels.push_back(static_cast<uint8_t>(i * 13));
        }
        ImageSeed<JPEGLoader>("JPEGLoaderFuzz", "components" + std::to_string(components), jpeg.Encode());
    }
}

void MasterData() {
    TestSupport::MasterDataWriter data;
    data.SetAccountExp({10, 20, 40}).SetHeroExp({5, 15});
    // Takes sections 1, 5, 9 and so on up to the writer's own count, so the loop cannot name a
    // section past the last one if that count changes. Each gets one record that carries the
    // section's number.
    for (int section = 1; section <= TestSupport::MasterDataWriter::kSectionCount; section += 4) {
        data.Add(section).U32(0, static_cast<uint32_t>(section)).Text(4, "name");
    }
    Seed("MasterDataFuzz", "records", FromVector(data.Build()));
    using Trailer = TestSupport::MasterDataWriter::Trailer;
    // Three small files with one record each that differ only in the trailer. The plain writer
    // above covers the normal trailer and many sections.
    for (const auto& [name, trailer] :
         {std::pair{"wrong", Trailer::Wrong}, std::pair{"scrambled", Trailer::Scrambled},
          std::pair{"missing", Trailer::Missing}}) {
        TestSupport::MasterDataWriter other;
        other.Add(2).U32(0, 7);
        other.SetTrailer(trailer);
        Seed("MasterDataFuzz", std::string("trailer_") + name, FromVector(other.Build()));
    }
    // Nothing is added or set, so this is the smallest file that the writer builds.
    TestSupport::MasterDataWriter empty;
    Seed("MasterDataFuzz", "empty", FromVector(empty.Build()));
}

// The loader target's own record kinds (1 name, 2 text, 3 value, 4 child, 5 parent, 6 link, 7 raw bytes,
// 8 a nested block), written with the Saver.
class LoaderSeedNode {
public:
    // The name is stored as bytes and the text as 32-bit characters, so they go through different
    // overloads of the Saver.
    std::string name;
    std::basic_string<unsigned int> text;
    uint32_t value = 0;
    std::vector<PointerTo<LoaderSeedNode>> children;
    // The way back up is a WeakPointerTo, unlike children and link. So parent and child do not
    // hold each other by strong pointers.
    Engine::WeakPointerTo<LoaderSeedNode> parent;
    PointerTo<LoaderSeedNode> link;
    std::string raw;

    // Kinds 1, 2, 3, 5 and 6 are written even when the field is empty or null, so a leaf node
    // yields them with null references. A BeginChunk must be closed by its EndChunk before the
    // next record of the node starts.
    void Save(Saver& s) {
        s.BeginChunk(1);
        s(name);
        s.EndChunk();
        s.BeginChunk(2);
        s(text);
        s.EndChunk();
        s.BeginChunk(3);
        s.Write(value);
        s.EndChunk();
        // A child is one record of kind 4, so the number of children is the number of such records
        // and no count is stored. A node without children writes none.
        for (const PointerTo<LoaderSeedNode>& child : children) {
            s.BeginChunk(4);
            s(child);
            s.EndChunk();
        }
        s.BeginChunk(5);
        s(parent);
        s.EndChunk();
        s.BeginChunk(6);
        s(link);
        s.EndChunk();
        // The raw record is left out when there is nothing in it. In the tree of LoaderSeeds only
        // the root has raw bytes, so the seed holds nodes with and without this record.
        if (!raw.empty()) {
            s.BeginChunk(7);
            s.WriteBytes(raw.data(), static_cast<uint32_t>(raw.size()));
            s.EndChunk();
        }
    }
};

void LoaderSeeds() {
    PointerTo<LoaderSeedNode> root;
    root.Create()->name = "root";
    // The two escaped bytes are one character in UTF-8, so the converted text has four characters
    // from five bytes.
    root->text = Engine::UTF8ToU32String("caf\xC3\xA9");
    root->value = 42;
    root->raw = "raw bytes";
    for (int i = 0; i < 3; ++i) {
        PointerTo<LoaderSeedNode> child;
        child.Create()->name = "child" + std::to_string(i);
        // Points back to a node that is itself still being built. The seed then holds references
        // upwards as well as down.
        child->parent = root;
        child->value = static_cast<uint32_t>(i);
        root->children.push_back(child);
    }
    // The middle child is now reachable twice, through children and through link, which puts a
    // shared object in the seed and not only a plain tree. It is set before the save, as Save
    // reads the fields only then.
    root->link = root->children[1];
    Seed("LoaderFuzz", "tree", ThroughFile([&](const std::string& path) {
             return Engine::SaveChunkedFile(path.c_str(), 0x51061053, root);
         }));
}

void Meshes() {
    PointerTo<Fx::Node> root = Fx::Node::Named("root");
    PointerTo<Fx::Node> body = Fx::Node::Add(root, Fx::Node::Named("body"));
    PointerTo<Fx::Node> arm = Fx::Node::Add(body, Fx::Node::Named("arm"));
    // The arm has both a place of its own and a binder with two keys. The second key, at 1, holds
    // the same numbers as the place, and the first, at 0, is the origin.
    arm->local = Fx::Translation(1, 2, 3);
    arm->binder = Fx::Binder::Move({{0.0f, {0, 0, 0}}, {1.0f, {1, 2, 3}}});

    PointerTo<Fx::VertexBuffer> vertices;
    vertices.Create();
    // Three vertices of three floats each. The 12 passed below is the byte size of one vertex (3 x
    // 4), and the frame size of 3 is the number of vertices.
    const std::vector<float> positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    vertices->Positions() = Fx::Stream::Of(positions, 12);
    vertices->Positions().frameSize = 3;
    // Two floats a vertex, hence 8 bytes, and again three vertices: both streams have to describe
    // the same number of them.
    const std::vector<float> uv = {0, 0, 1, 0, 0, 1};
    vertices->TexCoords() = Fx::Stream::Of(uv, 8);
    vertices->TexCoords().frameSize = 3;
    // One group that ties the vertices to the arm with an identity matrix. The arm is thus a node
    // of the tree and also the bone of this mesh.
    vertices->groups = {{{arm, Fx::Identity()}}};
    PointerTo<Fx::IndexBuffer> indices;
    // The indices must stay below the vertex count, 3, and their number must be three times the
    // triangle count set on the part below.
    indices.Create()->indices = {0, 1, 2};
    PointerTo<Fx::SubMesh> part;
    part.Create()->triangleCount = 1;
    part->vertexBuffer = vertices;
    part->indexBuffer = indices;
    part->material.Create()->SetColor(200, 100, 50);
    part->material->maps[0].Create()->texture.Create()->name = "tex/skin.png";
    body->mesh.Create()->subMeshes = {part};
    Seed("MeshFileFuzz", "model",
         ThroughFile([&](const std::string& path) { return Fx::SaveMeshFile(path, root); }));

    // A tree with keys and no mesh, the counterpart of the model above. Its three keys stand at 0,
    // 0.5 and 1, so the middle one is reached between two others.
    PointerTo<Fx::Node> animated = Fx::Node::Named("anim");
    Fx::Node::Add(animated, Fx::Node::Named("bone"))->binder =
        Fx::Binder::Move({{0.0f, {0, 0, 0}}, {0.5f, {0, 1, 0}}, {1.0f, {0, 0, 1}}});
    Seed("MeshFileFuzz", "animation",
         ThroughFile([&](const std::string& path) { return Fx::SaveMeshFile(path, animated); }));
}

void SceneMembers() {
    // Must equal kRootTag in SceneMemberFuzz.cpp, which the target passes to LoadChunkedFile when
    // it reads these files.
    constexpr uint32_t kSceneRoot = 0x51062054;
    PointerTo<Fx::SceneObjectBody> object;
    object.Create()->mesh = "obj/tree.vym";
    object->animation = "obj/tree_idle.vym";
    object->position[0] = 3;
    object->scale = 2;
    // The leading byte chooses the reader: the target takes it modulo 3, so 0 reads a scene
    // object, 1 a character and 2 an effect. It is added in front of the finished file, and the
    // target strips it again before it hands the rest to the loader.
    Seed("SceneMemberFuzz", "object", Lit("\x00") + ThroughFile([&](const std::string& path) {
                                          return Engine::SaveChunkedFile(path.c_str(), kSceneRoot, object);
                                      }));
    PointerTo<Fx::SceneCharacterBody> character;
    character.Create()->mesh = "chr/hero.vym";
    character->mirrored = 1;
    // The byte 1 must stay with the character body; with another byte the same file would be read
    // as a different type of member.
    Seed("SceneMemberFuzz", "character", Lit("\x01") + ThroughFile([&](const std::string& path) {
                                             return Engine::SaveChunkedFile(path.c_str(), kSceneRoot,
                                                                            character);
                                         }));
    PointerTo<Fx::SceneEffectBody> effect;
    effect.Create()->name = "fx/spark";
    effect->rotation = 1.5f;
    // The byte 2 lands in the default branch of the target's switch.
    Seed("SceneMemberFuzz", "effect", Lit("\x02") + ThroughFile([&](const std::string& path) {
                                          return Engine::SaveChunkedFile(path.c_str(), kSceneRoot, effect);
                                      }));
}

void Sprites() {
    PointerTo<Sf::SpriteNodeBody> root = Sf::SpriteNodeBody::Named("root");
    PointerTo<Sf::SpriteNodeBody> back =
        Sf::SpriteNodeBody::Add(root, Sf::SpriteNodeBody::Named("back", 0, 0, 2));
    // The two children of the root are drawn from different sources: this one refers to a cut in
    // an atlas, while the front one carries a mesh and has a child that includes another sprite
    // file.
    back->Cut("spr/atlas.vyc", 1);
    back->flags = 2;
    back->parallax = 5;
    PointerTo<Sf::SpriteNodeBody> front =
        Sf::SpriteNodeBody::Add(root, Sf::SpriteNodeBody::Named("front", 1, 2, -1));
    front->mesh.Create()->mesh = "obj/flag.vym";
    front->mesh->boundsEmpty = 0;
    Sf::SpriteNodeBody::Add(front, Sf::SpriteNodeBody::Named("leaf", 3, 4))->include.Create()->file =
        "spr/other.vys";
    Seed("SpriteSceneFuzz", "sprites",
         Lit("\x00") + ThroughFile([&](const std::string& path) { return Sf::SaveSpriteFile(path, root); }));

    PointerTo<Sf::SceneBody> scene;
    scene.Create();
    PointerTo<Fx::Camera> camera;
    camera.Create();
    PointerTo<Fx::SceneObjectBody> object;
    object.Create()->mesh = "obj/rock.vym";
    PointerTo<Fx::SceneCharacterBody> character;
    character.Create()->mesh = "chr/hero.vym";
    PointerTo<Fx::SceneEffectBody> effect;
    effect.Create()->name = "fx/smoke";
    // One member of each kind, so that the reader meets the camera and all three lists. The bodies
    // are filled before they are handed over and saved.
    scene->Camera(camera).Objects({object}).Characters({character}).Effects({effect});
    Seed("SpriteSceneFuzz", "scene",
         Lit("\x01") + ThroughFile([&](const std::string& path) { return Sf::SaveSceneFile(path, scene); }));

    Seed("SpriteCutFuzz", "cuts",
         "Version 3\nTexture spr/atlas.png\nWidth 32\nHeight 32\nFit 0\nWorld 20\nPixelsPerUnit 3.2\n"
         "Name Id L T R B BL BT BR BB PX PY\nred\n1 0 0 16 16 0 0 0 0 8 8\nframe\n2 0 0 32 32 8 8 8 8 16 "
         "16\n");
    // Has fewer columns than the seed above: a row holds Id, L, T, R and B only, as in 1 0 0 8 8.
    // In both seeds the name of a cut stands on its own line above its numbers, although the
    // heading lists it as the first column.
    Seed("SpriteCutFuzz", "old_version",
         "Version 1\nTexture a.png\nWidth 8\nHeight 8\nName Id L T R B\nx\n1 0 0 8 8\n");
}

void Layouts() {
    // With the engine's own Save: a tree of plain nodes, a button and a combobox.
    PointerTo<Game::UINode> root;
    root.Create()->SetName("screen");
    root->SetRect(Game::UIRect(-5, 3, 10, 6));
    root->SetText(Engine::UTF8ToU32String("Title [@name] [#FF0000]red[#]"));
    // The empty type at the end is deliberate input too: it makes a node for which the factory may
    // have no view, named just "n_".
    for (const char* type : {"Button", "Combobox", "Textbox", "ScrollView", ""}) {
        PointerTo<Game::UINode> child;
        child.Create()->SetName(std::string("n_") + type);
        child->SetRect(Game::UIRect(0, 0, 2, 1));
        child->AttachView(Game::ViewFactory::GetInstance().CreateView(type), type);
        // Not every type need yield a view, so the cut is set only where one is attached; the node
        // is added to the root either way.
        if (Game::UIView* view = child->GetView().Get()) {
            view->SetCutFile("ux/frame.vyc");
            view->SetCutId(3);
        }
        root->AddChild(child, true);
    }
    Seed("UILayoutFuzz", "saved", ThroughFile([&](const std::string& path) {
             return Engine::SaveChunkedFile(path.c_str(), Game::UINode::kTagLayoutRoot, root);
         }));

    // With the record writer: older records, an include, references to nodes written elsewhere.
    TestSupport::LayoutWriter::Node top;
    top.name = "top";
    top.text = "hello";
    top.hasView = true;
    top.cutFile = "ux/frame.vyc";
    // This child differs from the others in its tag and in how its strings are written. The next
    // two hold an include and a reference by number, so the seed mixes four kinds of node in one
    // file.
    TestSupport::LayoutWriter::Node older;
    older.tag = 0x51A7308E;
    older.name = "older";
    older.zeroLengthStrings = true;
    TestSupport::LayoutWriter::Node include;
    include.name = "holder";
    include.include = "ui/part.vyu";
    TestSupport::LayoutWriter::Node shared;
    shared.name = "shared";
    shared.childReferences = {1};
    top.children = {older, include, shared};
    Seed("UILayoutFuzz", "records", TestSupport::LayoutWriter::Build(top, 2));
}

void Zips() {
    using Entry = TestSupport::ZipFixtureEntry;
    // The flag is false for both entries here and true for both in the stored seed, so each
    // archive uses one method throughout. The 300 equal bytes give the compressor something to
    // shorten.
    Seed("ZipExtractorFuzz", "deflated", ThroughFile([](const std::string& path) {
             return TestSupport::WriteZipFixture(
                 path, {Entry{"a.txt", "hello", false}, Entry{"dir/b.bin", std::string(300, 'b'), false}});
         }));
    // The second entry is empty and lies two folders deep, so extraction meets a file without data
    // and a path whose folders may not exist yet.
    Seed("ZipExtractorFuzz", "stored", ThroughFile([](const std::string& path) {
             return TestSupport::WriteZipFixture(
                 path, {Entry{"c.txt", "stored bytes", true}, Entry{"d/e/f.txt", "", true}});
         }));
}

void Text() {
    // The second text has characters of two, three and four UTF-8 bytes, so together with plain
    // ASCII all lengths of the encoding occur.
    const char* texts[] = {"plain text", "caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80",
                           "[#FF8800]orange[#] and [#]plain"};
    int i = 0;
    for (const char* text : texts) {
        // The text goes to 32-bit characters and back, so the seed is what the engine's own
        // encoder makes of it and not the literal as typed. The result is a string of unsigned
        // char and is copied into Bytes below.
        const std::basic_string<unsigned char> encoded =
            Engine::U32StringToUTF8(Engine::UTF8ToU32String(text));
        Seed("Utf8Fuzz", "text" + std::to_string(i), Bytes(encoded.begin(), encoded.end()));
        ++i;
    }
    // Complete tags stand beside broken ones: a colour that is never closed, a closing tag alone,
    // too many digits, letters that are not hexadecimal and a tag cut off by the end of the text.
    const char* tagged[] = {"[#FF0000]red[#]", "[#00ff00]green", "[#]",   "[#1234567890]long",
                            "[#zz]bad",        "no tags at all", "[#abc", "[#FFFFFF]\xE4\xB8\xAD[#000000]"};
    // Starts the numbering again, since the tag names belong to another target and cannot clash
    // with the text names.
    i = 0;
    for (const char* text : tagged) {
        Seed("ColorTagFuzz", "tag" + std::to_string(i++), text);
    }
}

void KeyValueFiles() {
    Engine::KeyValueFile file;
    file.SetWriteBack(false);
    // The placeholders reach through two levels: Title names REWARD, whose value names GOLD, and
    // GOLD is not set in this file. Expanding Title therefore meets known, nested and unknown
    // names.
    file.SetString("Title", "Hello {NAME}, {REWARD} waits");
    file.SetString("NAME", "Kel");
    file.SetString("REWARD", "{GOLD} gold");
    file.SetString("List", "1,2,3,4");
    file.SetInt("Count", 12);
    file.SetString("Hex", "0x1F");
    file.SetFloat("Scale", 1.25f);
    file.SetString("Empty", "");
    file.SetString("Open", "{unclosed");
    Seed("KeyValueFileFuzz", "saved",
         ThroughFile([&](const std::string& path) { return file.SaveAs(path.c_str(), false); }));
    // Written by hand, as it needs what the save above may not produce: a byte order mark, a
    // comment, CRLF line ends and a blank line. The value of Key names Key itself, so expanding it
    // must not go on without end.
    Seed("KeyValueFileFuzz", "comments_crlf",
         "\xEF\xBB\xBF// comment\r\nKey\r\n  value {Key}\r\n\r\nNumber\r\n-7\r\n");
}

void Wave() {
    // Copies the number as it lies in memory. RIFF wants the low byte first, so this fits a
    // little-endian machine.
    const auto u32 = [](uint32_t v) { return Bytes(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [](uint16_t v) { return Bytes(reinterpret_cast<const char*>(&v), 2); };
    const auto format = [&](uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t size) {
        // The bytes of one sample frame: stereo with 8 bits gives 2 x 1 = 2 and mono with 16 bits
        // gives 1 x 2 = 2. The byte rate is this times the sample rate, so mono16 has 8000 x 2 =
        // 16000.
        const uint16_t align = static_cast<uint16_t>(channels * (bits / 8));
        Bytes body = u16(tag) + u16(channels) + u32(rate) + u32(rate * align) + u16(align) + u16(bits);
        // The fields above make 16 bytes. A size of 16 leaves them as they are, and 40 adds 24
        // zeros for the extended part.
        body.resize(size, '\0');
        // In the extensible format the real format tag sits at the start of the sub-format, at
        // offset 24 of the chunk body; 1 there means PCM. The size test makes sure that the body
        // reaches that far before it is replaced.
        if (tag == 0xFFFE && size >= 40) {
            body.replace(24, 2, u16(1));
        }
        return "fmt " + u32(size) + body;
    };
    const auto riff = [&](const Bytes& chunks) {
        // The RIFF size counts the four letters of WAVE and the chunks, not the eight bytes before
        // them. For mono16 the two chunks take 24 bytes each, so the field says 4 + 48 = 52.
        return "RIFF" + u32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
    };
    // Sixteen bytes of sound, the same number that the seeds write as the length of their data
    // chunk.
    const Bytes samples(16, '\x22');
    Seed("WaveFileFuzz", "mono16", riff(format(1, 1, 8000, 16, 16) + "data" + u32(16) + samples));
    Seed("WaveFileFuzz", "stereo8", riff(format(1, 2, 11025, 8, 16) + "data" + u32(16) + samples));
    Seed("WaveFileFuzz", "extensible", riff(format(0xFFFE, 2, 22050, 16, 40) + "data" + u32(16) + samples));
    // A chunk with an odd length is followed by a pad byte that its length does not count: the
    // LIST chunk says 3, but 4 bytes follow. A reader that forgets the pad looks for the data
    // chunk one byte too early.
    Seed("WaveFileFuzz", "list_padded",
         riff(format(1, 1, 8000, 8, 16) + "LIST" + u32(3) + "abc" + Bytes(1, '\0') + "data" + u32(16) +
              samples));
    // The data length is the largest 32-bit value, far beyond the 16 bytes that follow, as a file
    // has when its writer never came back to fill in the length.
    Seed("WaveFileFuzz", "open_data", riff(format(1, 1, 8000, 16, 16) + "data" + u32(0xFFFFFFFF) + samples));
}

void PatchLists() {
    // The first byte picks the reader: even, the line lists; odd, the version file.
    Seed("PatchListFuzz", "package_list",
         Lit("\x00pack_001.zip\nres/ui/a.vyu\r\nres/snd/b.wav\n\n  data/c.txt\n"));
    // A byte order mark stands before the first name and would become part of it if the reader
    // kept it.
    Seed("PatchListFuzz", "removed_list", Lit("\x00\xEF\xBB\xBFres/old.png\nres/dir/old.vyu\n"));
    // These lines climb out of the folder, start at the root or use backslashes, and one name has
    // a zero byte inside. Lit is needed here, or the seed would end before its first character.
    Seed("PatchListFuzz", "hostile_list", Lit("\x00../up.txt\n/abs\nres/../../x\nres\\..\\y\nok.txt\0cut\n"));
    TestSupport::TempDir dir;
    // The version file is written by name only, relative to the engine's data directory, so that
    // directory has to point to the temporary folder before the call. The file is then read back
    // from the same folder.
    std::snprintf(Engine::GetDataDirectoryBuffer(), 1024, "%s", dir.Path().c_str());
    Game::PatcherFiles::WriteVersionFile("version.txt", 1234);
    Seed("PatchListFuzz", "version", Lit("\x01") + TestSupport::TempDir::Read(dir.File("version.txt")));
    // Clears the global path again. It would otherwise keep naming the temporary folder, which
    // belongs to this function, for whatever runs later.
    Engine::GetDataDirectoryBuffer()[0] = '\0';
}

// Kit messages: a message type byte and its fields, written with the kit's own message writer.
std::vector<Bytes> KitMessages() {
    using namespace Netkit;
    std::vector<Bytes> messages;
    const auto add = [&](const std::function<void(CMessage&)>& fill) {
        // A fresh message for each call, given its own buffer before anything is written to it.
        // The bytes are copied out before it goes out of scope, so the list holds no pointers into
        // it.
        CMessage m;
        m.UseInternalBuffer();
        fill(m);
        messages.push_back(FromMessage(m));
    };
    add([](CMessage& m) {
        m.Write(static_cast<uint8_t>(MessageType::Rmi));
        m.Write(static_cast<uint16_t>(2000));
        m.WriteScalar(7);
    });
    add([](CMessage& m) {
        m.Write(static_cast<uint8_t>(MessageType::UserMessage));
        // The 12 is the length of the text without its terminating zero and has to follow the text
        // if that changes.
        m.Write(std::string("user payload").data(), 12);
    });
    add([](CMessage& m) {
        m.Write(static_cast<uint8_t>(MessageType::Hla));
        m.Write(static_cast<uint8_t>(1));
        m.Write(static_cast<uint16_t>(3));
        m.Write(int32_t{5});
    });
    add([](CMessage& m) {
        m.Write(static_cast<uint8_t>(MessageType::ServerUdpTick));
        m.Write(int64_t{123456});
    });
    add([](CMessage& m) {
        m.Write(static_cast<uint8_t>(MessageType::P2PUnreliablePing));
        m.Write(int64_t{99});
    });
    add([](CMessage& m) {
        m.Write(static_cast<uint8_t>(MessageType::ReplyServerTime));
        m.Write(int64_t{1});
        m.Write(int64_t{2});
    });
    add([](CMessage& m) {
        m.Write(static_cast<uint8_t>(MessageType::UnreliableRelay2));
        m.Write(int32_t{7});
        // The scalar announces how many bytes follow, so it must match the count in the next line.
        // The encrypted message below does the same with 16.
        m.WriteScalar(4);
        m.Write(std::string("abcd").data(), 4);
    });
    add([](CMessage& m) {
        m.Write(static_cast<uint8_t>(MessageType::Encrypted_Unreliable));
        m.Write(static_cast<uint8_t>(1));
        m.WriteScalar(16);
        m.Write(Bytes(16, '\x33').data(), 16);
    });
    add([](CMessage& m) {
        m.Write(static_cast<uint8_t>(MessageType::Compressed));
        // The first of the two scalars matches the 8 bytes written after them; the second, 16, is
        // larger than what the message carries.
        m.WriteScalar(8);
        m.WriteScalar(16);
        m.Write(Bytes(8, '\x44').data(), 8);
    });
    add([](CMessage& m) {
        m.Write(static_cast<uint8_t>(MessageType::PeerUdp_PeerHolepunch));
        m.Write(int32_t{7});
    });
    return messages;
}

Bytes Framed(const Bytes& payload, bool fixed) {
    // The output gathers pieces by reference, so body, refs and header all stay in scope until
    // CopyBytesTo has put the frame together. The total length is asked for only after the header
    // has been added.
    Netkit::CMessage body;
    body.UseInternalBuffer();
    body.Write(payload.data(), static_cast<int>(payload.size()));
    Netkit::CSendFragRefs refs(body);
    Netkit::CSendFragRefs output;
    Netkit::CSmallStackAllocMessage header;
    Netkit::CTcpLayer_Common::AddSplitterHeader(refs, output, header, fixed);
    Bytes bytes(static_cast<std::size_t>(output.GetTotalLength()), '\0');
    output.CopyBytesTo(reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes;
}

// The least a fragment board needs from its owner. No network stands behind it, so a request to
// the other side does nothing, and the threshold is a constant, which keeps the datagrams the same
// in each run.
class SeedFragDg : public Netkit::IUdpPacketFragBoardDg {
public:
    void RequestReceiveSpeedAtReceiverSide_NoRelay(const Netkit::AddrPort&) override {}
    int32_t GetSendSpeedCheckThreshold() override { return 15360; }
};

// Datagrams as the kit's fragment board makes them for these packets.
std::vector<Bytes> Datagrams(const std::vector<Bytes>& packets, bool fragmentable) {
    // The board keeps the address it is given, so the owner is declared first and outlives it.
    SeedFragDg dg;
    Netkit::CUdpPacketFragBoard board(&dg);
    const Netkit::AddrPort to(0x0100007F, 7000);
    for (const Bytes& packet : packets) {
        Netkit::CSendFragRefs refs;
        refs.Add(packet.data(), static_cast<int>(packet.size()));
        Netkit::UdpSendOpt opt;
        // Decides whether the board may cut a packet into several datagrams; the callers pass true
        // for packets of 1800 and 3000 bytes.
        opt.m_fragmentOnNeed = fragmentable;
        board.AddNewPacket(1, 0x10, to, refs, 1000, opt);
    }
    std::vector<Bytes> out;
    Netkit::CUdpPacketFragBoardOutput output;
    // The board decides how packets and datagrams relate: small packets may share one and a large
    // one may fill several. So the loop runs until the board has nothing left and does not count
    // packets.
    while (board.PopAnySendQueueFilledOneWithCoalesce(output, 1000)) {
        const unsigned char* data = output.m_sendFragFrag.m_bytes.GetData();
        // The bytes are copied into the list before ClearBytes, because the same output object is
        // filled again in the next turn.
        out.emplace_back(reinterpret_cast<const char*>(data),
                         static_cast<std::size_t>(output.m_sendFragFrag.m_length));
        output.ClearBytes();
    }
    return out;
}

void Kit() {
    const std::vector<Bytes> messages = KitMessages();
    // Dispatch: a control byte (sender, socket) and the message.
    int i = 0;
    for (const Bytes& message : messages) {
        // Each of the ten messages is paired with four control bytes, which makes 40 seeds, from
        // m0_c0 to m9_c5.
        for (uint8_t control : {0, 1, 2, 5}) {
            Seed("KitClientDispatchFuzz", "m" + std::to_string(i) + "_c" + std::to_string(control),
                 Bytes(1, static_cast<char>(control)) + message);
        }
        ++i;
    }
    // Datagram to messages: a control byte (sender), then the datagram's frames, short and fixed form.
    Bytes compact;
    // Both strings collect the same messages in the same order and differ only in the form of the
    // frame header. They are reused below for the stream target, and the compact one for the
    // defragmenting target too.
    Bytes fixed;
    for (const Bytes& message : messages) {
        compact += Framed(message, false);
        fixed += Framed(message, true);
    }
    for (uint8_t control : {0, 1, 2, 3}) {
        Seed("UdpDatagramFuzz", "compact_s" + std::to_string(control),
             Bytes(1, static_cast<char>(control)) + compact);
        Seed("UdpDatagramFuzz", "fixed_s" + std::to_string(control),
             Bytes(1, static_cast<char>(control)) + fixed);
    }
    Seed("UdpDatagramFuzz", "one", Bytes(1, '\0') + Framed(messages[0], false));
    // Stream cutting: a control byte (form, maximum) and a step, then frames.
    Seed("TcpExtractFuzz", "compact", Bytes("\x00\x07", 2) + compact);
    Seed("TcpExtractFuzz", "fixed", Bytes("\x01\x05", 2) + fixed);
    // The extra frame of 100 bytes at the end is there for the small maximum this control byte
    // chooses: the stream starts with short frames and ends with a long one.
    Seed("TcpExtractFuzz", "compact_small_max",
         Bytes("\x02\x01", 2) + compact + Framed(Bytes(100, 'x'), false));

    // Defragmenting: per datagram a control byte, a 16-bit length and the datagram.
    const auto board = [](const std::vector<Bytes>& datagrams, uint8_t control) {
        Bytes seed;
        for (const Bytes& d : datagrams) {
            seed.push_back(static_cast<char>(control));
            // The length goes out low byte first, so 1800 (0x0708) becomes 08 07. It tells the
            // target where one datagram ends and the next control byte stands, and it must fit in
            // 16 bits.
            seed.push_back(static_cast<char>(d.size() & 0xFF));
            seed.push_back(static_cast<char>(d.size() >> 8));
            seed += d;
        }
        return seed;
    };
    Seed("UdpDefragFuzz", "whole", board(Datagrams({compact}, false), 0));
    // A packet of 3000 bytes is followed by a smaller one, so fragments of a large packet and
    // other traffic come in one sequence.
    Seed("UdpDefragFuzz", "fragments", board(Datagrams({Bytes(3000, 'f'), compact}, true), 4));
    // Two separate boards make the datagrams, and the control bytes 1 and 2 keep their senders
    // apart. The datagrams of the first sender all come before those of the second.
    Seed("UdpDefragFuzz", "two_senders",
         board(Datagrams({Bytes(1800, 'g')}, true), 1) + board(Datagrams({Bytes(1800, 'h')}, true), 2));

    // Message reads: a plan byte, then each encoding in turn.
    using namespace Netkit;
    CMessage m;
    m.UseInternalBuffer();
    // The plan byte, which must be the first byte of the message, since the second seed below
    // changes it by its position.
    m.Write(static_cast<uint8_t>(0));
    m.WriteScalar(-5);
    m.Write(StringW(L"wide text"));
    const unsigned char raw[] = {1, 2, 3, 4, 5};
    m.Write(ByteArray(raw, 5));
    m.Write(AddrPort::FromText("127.0.0.1", 7000));
    m.Write(HostNamePort("example.test", 443));
    CNetClientSettings settings;
    // Settings left at their defaults are encoded by the peer helper, and their bytes are appended
    // without a length of their own.
    const TestSupport::KitServerPeer::Bytes encoded = TestSupport::KitServerPeer::Settings(settings);
    m.Write(encoded.data(), static_cast<int>(encoded.size()));
    m.Write(uint32_t{0xABCD});
    m.Write(uint16_t{12});
    Seed("MessageReadFuzz", "every_encoding", FromMessage(m));
    // The same message with another plan: the bytes after the first are unchanged, so under plan 3
    // the reads need not line up with how the fields were written.
    Bytes planned = FromMessage(m);
    planned[0] = 3;
    Seed("MessageReadFuzz", "plan3", planned);
}

// Reply envelopes of both response records, and the strategy bodies alone.
void SerialReplies() {
    fyx::ResponsePackage crash;
    crash.sBuffer = {'\x0A', '\x00', '\x05', '\x0B'};
    const std::string crashReply = TestSupport::SerialPeer::EncodeReply(1, "detail", crash);
    Seed("SerialReplyFuzz", "fyx-reply", crashReply);
    common::ResponsePackage analytics;
    const std::string analyticsReply = TestSupport::SerialPeer::EncodeReply(2, "detail", analytics);
    Seed("SerialReplyFuzz", "common-reply", analyticsReply);
    // From here on only the record itself is encoded, without the reply envelope around it that
    // the first two seeds have.
    const std::vector<char> strategyBody = TestSupport::SerialPeer::EncodeBody(strategy::CommonStrategy());
    Seed("SerialReplyFuzz", "common-strategy", Bytes(strategyBody.begin(), strategyBody.end()));
    const std::vector<char> crashStrategy = TestSupport::SerialPeer::EncodeBody(strategy::CrashStrategy());
    Seed("SerialReplyFuzz", "crash-strategy", Bytes(crashStrategy.begin(), crashStrategy.end()));
}

// A messenger-B message on the pasteboard, and a keyed archive of plain values.
void PropertyLists() {
    // A dictionary inside a dictionary, the inner one with text and binary data. The same value is
    // written twice below, as a plain binary list and as a keyed archive.
    Platform::PlistValue entry = Platform::PlistValue::MakeDictionary();
    entry.Set("command", "1010");
    entry.Set("objectType", "7");
    entry.Set("extInfo", "ext");
    entry.Set("fileData", Platform::PlistValue::MakeData("bytes"));
    entry.Set("thumbData", Platform::PlistValue::MakeData(std::string(40, '\x89')));
    Platform::PlistValue all = Platform::PlistValue::MakeDictionary();
    all.Set("wx1", entry);
    const auto binary = Platform::BinaryPropertyList::Write(all);
    Seed("PropertyListFuzz", "message", Bytes(binary.begin(), binary.end()));
    const auto archive = Platform::KeyedArchiver::ArchivedData(all);
    Seed("PropertyListFuzz", "archive", Bytes(archive.begin(), archive.end()));
    Seed("PropertyListFuzz", "xml",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>wx1</key><dict><key>command</key>"
         "<string>2020</string></dict></dict></plist>");
    // An archive whose thirty arrays each hold the next one twice: a few hundred bytes that name 2^30
    // values, which the reader must refuse within its budget.
    Platform::PlistValue::Array objects{Platform::PlistValue("$null")};
    Platform::PlistValue arrayClass = Platform::PlistValue::MakeDictionary();
    arrayClass.Set("$classname", "NSArray");
    arrayClass.Set("$classes", Platform::PlistValue::Array{Platform::PlistValue("NSArray")});
    // Positions in this list are what the references name: 0 is the null entry, 1 this class, 2 to
    // 31 the arrays and 32 the leaf. Inserting an object shifts them and breaks the numbers used
    // below.
    objects.push_back(arrayClass);
    for (std::uint64_t level = 0; level < 30; ++level) {
        Platform::PlistValue array = Platform::PlistValue::MakeDictionary();
        // The array of a level sits at level + 2, so level + 3 is the one after it: level 0, at 2,
        // names 3 twice, and level 29, at 31, names the leaf at 32. Nothing refers back, so the
        // graph has no ring and only its expansion is huge.
        const Platform::PlistValue next = Platform::BinaryPropertyList::MakeUid(level + 3);
        array.Set("NS.objects", Platform::PlistValue::Array{next, next});
        array.Set("$class", Platform::BinaryPropertyList::MakeUid(1));
        objects.push_back(array);
    }
    objects.push_back(Platform::PlistValue("leaf"));
    Platform::PlistValue top = Platform::PlistValue::MakeDictionary();
    top.Set("$archiver", "NSKeyedArchiver");
    top.Set("$version", 100000);
    Platform::PlistValue root = Platform::PlistValue::MakeDictionary();
    // The root is object 2, the outermost array.
    root.Set("root", Platform::BinaryPropertyList::MakeUid(2));
    top.Set("$top", root);
    // The list is moved away here, so it has to be complete, the leaf included.
    top.Set("$objects", Platform::PlistValue(std::move(objects)));
    const auto shared = Platform::BinaryPropertyList::Write(top);
    Seed("PropertyListFuzz", "shared-references", Bytes(shared.begin(), shared.end()));
}

// JSON nested `depth` deep in arrays around a value.
std::string NestedJson(int depth, const std::string& inner) {
    // NestedJson(2, "1") is [[1]]. The closing brackets match the opening ones, so the text stays
    // valid JSON and a reader can object only to its depth. A depth of 0 returns the inner text
    // alone.
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Messenger A's replies: a JSON reply, a "callback( … );" reply, an archived reply record and an answer URL.
void QuenmarReplies() {
    Seed("QuenmarReplyFuzz", "json", R"({"ret": 0, "nickname": "&lt;b&gt;", "list": [1, 2]})");
    Seed("QuenmarReplyFuzz", "callback", R"x(callback( {"client_id":"123456","openid":"OID"} );)x");
    // The nesting sits inside an otherwise ordinary reply, so the reader meets it after a valid
    // first field. At 20000 levels a parser that calls itself for each one needs a great deal of
    // stack.
    Seed("QuenmarReplyFuzz", "deep", R"({"ret":0,"d":)" + NestedJson(20000, "1") + "}");
    APIResponse record;
    record.seq = 1001;
    record.errorMsg = "请重新登录";
    record.jsonResponse = {{"ret", 100030}};
    record.message = "raw";
    // Archived by the record's own method, so the seed follows changes in its fields.
    Seed("QuenmarReplyFuzz", "record", record.Archive());
    Seed("QuenmarReplyFuzz", "answer",
         "quenmar123456://www.example.org#access_token=0a1b&expires_in=7200&serial=1001");
}

// Crash-server replies past their envelope: the first byte says how the rest arrives (see the target), the
// second names the command. Mixed packages nest up to past the read limit; strategies are whole records.
std::vector<char> NestedMixBytes(int depth) {
    std::vector<char> bytes;
    // Builds from the inside out. Level 0 is an empty map, and each further level wraps the bytes
    // so far under key 305: a depth of 3 is an empty map inside two others. A depth of 0 gives no
    // bytes at all.
    for (int level = 0; level < depth; ++level) {
        std::map<int32_t, std::vector<char>> map;
        if (level > 0) {
            map[305] = std::move(bytes);
        }
        // A new writer for each level starts with an empty buffer. Its bytes are copied into the
        // result before it goes, and the earlier result was already moved into the map, so nothing
        // is overwritten while still in use.
        analyticsplo::YnxWriter writer;
        writer.write(map, 0);
        bytes.assign(writer.getBuffer(), writer.getBuffer() + writer.getLength());
    }
    return bytes;
}

void CrashReplies() {
    const auto seed = [](const std::string& name, char mode, char command, const std::vector<char>& body) {
        // The braces make a string of exactly these two bytes, zeros included; the body follows
        // directly after them.
        Bytes bytes{mode, command};
        bytes.append(body.begin(), body.end());
        Seed("CrashReplyFuzz", name, bytes);
    };
    // Runs from one level to two past the reader's limit, so seeds lie on both sides of it, and
    // the range moves with the limit when that changes.
    for (int depth = 1; depth <= FyxMixPackage::kMaxNestedDepth + 2; ++depth) {
        for (char mode : {1, 3, 5}) {
            seed("mix" + std::to_string(depth) + "_mode" + std::to_string(mode), mode, 2,
                 NestedMixBytes(depth));
        }
    }
    seed("crash_strategy", 1, 0, TestSupport::SerialPeer::EncodeBody(strategy::CrashStrategy()));
    seed("common_strategy", 3, 1, TestSupport::SerialPeer::EncodeBody(fyx::CommonStrategy()));
    // 262,144 zero bytes, which shrink to very little when packed. The next seed packs the result
    // once more, so that one round of unpacking yields another gzip file.
    const std::string zeros(256u << 10, '\0');
    const std::string packed = TestSupport::CrashUploadPeer::Gzip(zeros);
    seed("gzip_256KiB_zeros", 2, 2, std::vector<char>(packed.begin(), packed.end()));
    const std::string packedTwice = TestSupport::CrashUploadPeer::Gzip(packed);
    seed("gzip_twice", 2, 2, std::vector<char>(packedTwice.begin(), packedTwice.end()));
    // A local strategy (command 300) whose module list claims 16,000,000 records over zeros: a few
    // kilobytes that unpack within the cap and must not make the records the count claims.
    std::string claim("\x09\x02\x00\xF4\x24\x00", 6);
    // Keeps the six bytes at the front and fills up with zeros to 16,000,000 bytes. The last four
    // of the six, 00 F4 24 00 with the high byte first, are the claimed count of the same number.
    claim.resize(16000000, '\0');
    const std::string packedClaim = TestSupport::CrashUploadPeer::Gzip(claim);
    seed("list_count_beyond_its_bytes", 2, 1, std::vector<char>(packedClaim.begin(), packedClaim.end()));
    // A whole reply as the server sends it: nested mixes, packed and enciphered.
    fyx::ResponsePackage response;
    response.cmd = 305;
    response.encryType = 1;
    response.zipType = 2;
    // The mix is packed first and enciphered second, so a reader has to decipher before it
    // unpacks. The fields set above tell it which methods were used.
    const std::vector<char> mix = NestedMixBytes(3);
    const std::optional<std::string> sealed =
        FyxEncryptUtil::enCryptDES(TestSupport::CrashUploadPeer::Gzip(std::string(mix.begin(), mix.end())),
                                   FyxUploadSettings::replyKey());
    response.sBuffer.assign(sealed->begin(), sealed->end());
    // Mode and command are both 0 here, and the bytes after them begin with the envelope. The
    // function is called on the spot only to turn the reply from a string into the vector that
    // seed takes.
    seed("whole_reply", 0, 0, [&] {
        const std::string reply = TestSupport::SerialPeer::EncodeReply(1, "detail", response);
        return std::vector<char>(reply.begin(), reply.end());
    }());
}

// Bridge messages of the platform web view (even first byte) and bridge addresses of the payment page (odd).
void WebBridges() {
    const std::string messages[] = {
        R"({"id":1,"handlerName":"getInstallState","data":{"packageUrl":"quenmar123456://"}})",
        R"({"id":2,"data":"hello"})",
        R"({"id":3,"handlerName":"testObjcCallback","data":{"a":[1,2,{"b":null}]}})",
        R"({"id":4,"handlerName":"getInstallState","data":)" + NestedJson(31, "1") + "}",
        R"({"id":5,"data":)" + NestedJson(40, "\"deep\"") + "}",
    };
    int index = 0;
    for (const std::string& message : messages) {
        // Adding a single character to a string keeps the zero byte; a literal "\0" in its place
        // would add nothing.
        Seed("WebBridgeFuzz", "message" + std::to_string(index++), '\0' + message);
    }
    const std::string addresses[] = {
        "kavobill.sdk.ios://?page=list&action=pay&channel=wechat&amount=6",
        "kavobill.sdk.ios://?page=404&action=refresh",
        "objc://back",
        "https://pay.example/list?x=1&y&z==2",
    };
    // Starts again at 0: the addresses have their own prefix, so the names do not clash with those
    // of the messages.
    index = 0;
    for (const std::string& address : addresses) {
        Seed("WebBridgeFuzz", "address" + std::to_string(index++), '\1' + address);
    }
}

// App URLs, each with the messenger's reply dictionary as the pasteboard item behind a zero byte.
void AppUrls() {
    APIResponse response;
    response.retCode = 0;
    response.seq = 7;
    response.jsonResponse = {{"ret", 0}, {"list", {1, 2, 3}}};
    // Two archives lie inside each other: the record is archived first, goes into the dictionary
    // as plain data, and the dictionary is archived in turn. A reader has to open both.
    const std::string record = response.Archive();
    Platform::PlistValue reply = Platform::PlistValue::MakeDictionary();
    reply.Set("response_data", Platform::PlistValue::MakeData(record));
    const auto item = Platform::KeyedArchiver::ArchivedData(reply);
    const Bytes archived(item.begin(), item.end());
    Seed("AppUrlFuzz", "reply_general", "x/1?generalpastboard=1" + Lit("\0") + archived);
    // The same pasteboard item as in the seed above, with x/0 in place of x/1 in the URL, so the
    // two differ in one character of the path.
    Seed("AppUrlFuzz", "sign_on", "x/0?generalpastboard=1" + Lit("\0") + archived);
    // This URL and the next come without a zero byte and so without an item; they are there for
    // the parts of an address and for percent signs that no two hexadecimal digits follow.
    Seed("AppUrlFuzz", "plain", "https://user:pw@host.example:8080/p/a%20th?q=%E4%B8%AD&k&=v#frag");
    Seed("AppUrlFuzz", "bad_escape", "scheme:opaque%zz%4?a=%&b=%2");
}

// Reply heads (even first byte) and gzip bodies (odd).
void HttpReplies() {
    Seed("HttpReplyFuzz", "head",
         "\0HTTP/1.1 301 Moved\r\nLocation:  https://a.example/ \r\nContent-Encoding: gzip\r\n\r\n"
         "HTTP/2 200\r\ncontent-length: 5\r\n  \r\n");
    const std::string text = "a reply body, a reply body, a reply body";
    Seed("HttpReplyFuzz", "gzip", '\1' + TestSupport::CrashUploadPeer::Gzip(text));
    // A megabyte of one letter packed twice: a single round of unpacking gives gzip data again,
    // not the text.
    Seed("HttpReplyFuzz", "gzip_twice",
         '\1' + TestSupport::CrashUploadPeer::Gzip(
                    TestSupport::CrashUploadPeer::Gzip(std::string(1u << 20, 'x'))));
}

// Push payloads, plain, wrapped as launch options and deep.
void PushPayloads() {
    // Used twice: alone, and as the inner object of the launch options, so both seeds carry the
    // same message.
    const std::string custom = R"({"aps":{"alert":"hello","badge":1},"custom":{"msgId":"m1","content":"c"}})";
    Seed("PushPayloadFuzz", "custom", custom);
    Seed("PushPayloadFuzz", "launch",
         R"({"UIApplicationLaunchOptionsRemoteNotificationKey":)" + custom + "}");
    // The id is a number where the others have text, and too large for 32 bits; the content is
    // null.
    Seed("PushPayloadFuzz", "number_id", R"({"custom":{"msgId":12345678901234,"content":null}})");
    Seed("PushPayloadFuzz", "deep", R"({"custom":{"msgId":)" + NestedJson(40, "1") + "}}");
}

// A picture notice and its two pictures as fields (see the target).
void NoticeRows() {
    const std::vector<std::string> notice = {"tm1",    "tapp",   "tcontent",    "thttps://n.example/",
                                             "ttitle", "i1",     "i5",          "i0",
                                             "i1",     "i0",     "i9999999999", "i1",
                                             "t",      "tscene", "i1",          "thttps://c.example/"};
    // Two rows of seven fields each. The rows are not marked in the bytes, so a missing field
    // would shift all that follow it.
    const std::vector<std::string> pictures = {
        "thttps://p.example/a.png", "i1", "th1", "tm1", "ta.png", "th1", "tsuccess",
        "thttps://p.example/b.jpg", "i2", "th2", "tm1", "tb.jpg", "th2", "tsuccess"};
    Bytes bytes;
    for (const auto& fields : {notice, pictures}) {
        for (const std::string& field : fields) {
            bytes += field;
            // A zero byte ends each field, which also keeps an empty field apart from its
            // neighbours. The zero after the last field is taken off below, so the input ends with
            // the field itself.
            bytes.push_back('\0');
        }
    }
    bytes.pop_back();
    Seed("NoticeRowsFuzz", "picture_notice", bytes);
    // Odd values on purpose: a letter with no digits after it, a double near the top of its range,
    // the smallest 64-bit signed number and a negative zero.
    Seed("NoticeRowsFuzz", "typed_wrong", Lit("i\0f1e308\0n\0tx\0i-9223372036854775808\0f-0"));
}

// Every message the shell posts and the game reads, by key.
void SystemMessages() {
    // The first entry of a row is the key and also names the seed file, so a key may stand in this
    // list only once.
    const std::vector<std::vector<std::string>> messages = {
        {"AppPaused"},
        {"AppResumed"},
        {"MessageBoxButtonPressed", "ButtonID", "1"},
        {"ChannelID", "", "appstore"},
        {"CorraPayResult", "Cancel"},
        {"GameLogOut"},
        {"OnPurchaseFail", "", "reason"},
        {"OutOfMemoryWarning"},
        {"ReceiveCouponReward", "", "100"},
        {"SetQuenmarMessangerPlatform", "", "Pelta"},
        {"SetDeviceMemorySize", "800"},
        {"SetMoorloNotInstall", "true"},
        {"WebviewClosed"},
        {"PopupNetworkError"},
        {"ZKRefreshLogin"},
        {"KestraBillingVerifyRequest", "PurchaseData", "{}"},
        {"ZelkitOnShareNotifyCallback"},
    };
    for (const auto& fields : messages) {
        Bytes bytes(1, '\0');
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // The separator goes in front of each field but the first, so none is left at the end.
            // An empty field shows as two zeros in a row, as between ChannelID and appstore.
            bytes += (i > 0 ? Lit("\0") : Bytes()) + fields[i];
        }
        Seed("SystemMessageFuzz", "one_" + fields[0], bytes);
    }
    Seed("SystemMessageFuzz", "many_SendCorraInfoToNative", Lit("\1SendCorraInfoToNative\0\0a\0b\0c\0d\0e"));
}

// The app's own files, each as the program writes it (the first byte names the file; see the target).
void AppFiles() {
    static TestSupport::TempDir dir;
    Seed("AppFileFuzz", "defaults", Lit("\0zelkitDeviceToken\tab\\tcd\ncount\t7\nZELKIT_OPENID\to\\\\p\n"));
    Platform::Keychain& keychain = Platform::Keychain::GetInstance();
    // The store folder has to be set before the item is added, so that the file is written to the
    // temporary folder, where it is read back below.
    keychain.SetStoreFolder(dir.File("keychain"));
    Platform::KeychainItem item;
    item.service = "service";
    item.account = "account";
    item.generic = "generic";
    // The count of 12 keeps the zero byte inside the value: six letters, the zero and five
    // letters.
    item.data = std::string("secret\0value", 12);
    keychain.Add(item);
    Seed("AppFileFuzz", "keychain",
         '\1' + TestSupport::TempDir::Read(dir.File("keychain") + "/" + keychain.GetApplicationGroup() +
                                           Platform::Keychain::kFileSuffix));
    // Drops the instance that points to the temporary folder, once its file has been read.
    Platform::Keychain::ResetInstance();
    FyxExpObj crash;
    crash.exceptionType = "SIGSEGV";
    crash.callStack = "0 kelvarin 0x1000\n1 libc 0x2000";
    crash.cashTime = 1765751400;
    Seed("AppFileFuzz", "crash", '\2' + crash.encodeData());
    FyxCrashMetaData meta;
    meta.md5 = "D41D8CD98F00B204E9800998ECF8427E";
    meta.file = ".crash_1765751400.data";
    meta.time = 1765751400;
    Seed("AppFileFuzz", "crash_meta", '\3' + meta.encodeData());
    // Starts from a new handler, so no crash or strategy held by an earlier one gets into the
    // tables. The folder is then set before anything is saved.
    FyxFilePersistHandler::ResetInstance();
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    const std::string folder = dir.File("crash");
    store.changeDbPath(folder);
    store.saveStrategy(std::make_shared<FyxCrashStrategy>());
    store.saveCommonStrategy(std::make_shared<FyxLocalStrategy>());
    store.saveOneCrash(std::make_shared<FyxExpObj>(crash));
    store.saveOneData(std::make_shared<FyxSummaryInfo>());
    // The two persist calls have to come before the tables are read from the folder below.
    store.persistAllCrashMetaDatas();
    store.persistAllUserInfoDatas();
    Seed("AppFileFuzz", "strategy",
         '\4' + TestSupport::TempDir::Read(folder + "/" + FyxFilePersistHandler::kStrategyFile));
    Seed("AppFileFuzz", "common_strategy",
         '\5' + TestSupport::TempDir::Read(folder + "/" + FyxFilePersistHandler::kCommonStrategyFile));
    const std::string table = TestSupport::TempDir::Read(folder + "/" + FyxFilePersistHandler::kMetaFile);
    const std::string list = TestSupport::TempDir::Read(folder + "/" + FyxFilePersistHandler::kUserInfoFile);
    // Two files share this seed, so the length of the first follows the choice byte, low byte
    // first: a table of 300 bytes gives 2C 01. The target can then tell where the table ends and
    // the list begins.
    Bytes tables{'\6', static_cast<char>(table.size() & 0xFF), static_cast<char>(table.size() >> 8)};
    Seed("AppFileFuzz", "crash_tables", tables + table + list);
    FyxFilePersistHandler::ResetInstance();
    // Set before the keys are stored and before KeyFilePath is asked for, so that writing and
    // reading use the same folder.
    Platform::AppFolders::GetInstance().SetLibraryFolder(dir.Path());
    RZKeyManager::sharedInstance().storeKeys("1450000000", "open-id", "secret-key", "pay-key", "1765751400");
    Seed("AppFileFuzz", "payment_keys", '\7' + TestSupport::TempDir::Read(RZKeyManager::KeyFilePath()));
    RZKeyManager::ResetInstance();
}

// A few silent MP3 files, mono and stereo, and one cut inside its last frame.
void Mp3Files() {
    Seed("Mp3FileFuzz", "mono", TestSupport::SilentMp3(2, false));
    Seed("Mp3FileFuzz", "stereo", TestSupport::SilentMp3(3, true));
    const std::string cut = TestSupport::SilentMp3(2, true);
    // Taking 100 bytes off the end leaves the earlier frames whole and the last one short.
    Seed("Mp3FileFuzz", "cut", cut.substr(0, cut.size() - 100));
}

} // namespace

// Platform server replies: plain and enciphered with the project's own body cipher.
void PlatformReplies() {
    const char* replies[] = {
        R"({"ret":0,"msg":"success","openid":"o","accessToken":"a","refreshToken":"r","expired":7200,"pf":"p","pfKey":"k","funcs":{"ZKLoginMW":1}})",
        R"({"ret":0,"sendTime":"1700000000","appid":"A","list":[{"msgid":"m","contentType":1,"picUrlList":[{"picUrl":"https://p/a.png","hashValue":"h"}]}],"invalidMsgid":[{"invalidMsgid":"x"}]})",
        R"({"ret":0,"msg":"ok","lists":[{"nickName":"n","sex":2,"figureurl_pelta":"https://f/"}]})",
        R"({"guestid":"g","accessToken":"t","expiration":1800000000})",
    };
    // The first byte picks the tag (by its place) and the status: each reply under a few tags, both ways.
    int index = 0;
    for (const char* reply : replies) {
        const std::string plain = reply;
        // Leaves room for what the cipher adds to the text. The cipher reports the length it
        // really wrote, and the buffer is cut to that below, or the seed would end in zeros that
        // are no part of the message.
        Bytes cipher(plain.size() + 17, '\0');
        uint64_t length = 0;
        TeaEncryptPadded(reinterpret_cast<const uint8_t*>(plain.data()), static_cast<uint32_t>(plain.size()),
                         reinterpret_cast<const uint8_t*>("pqwzpqwzpqwzpqwz"),
                         reinterpret_cast<uint8_t*>(cipher.data()), &length);
        cipher.resize(static_cast<std::size_t>(length));
        // Steps by the number of replies, so the four share the first bytes 0 to 53 without
        // overlap: reply 0 takes 0, 4, 8 and so on, reply 1 takes 1, 5, 9. A fifth reply would
        // need a step of 5.
        for (int pick = index; pick < 54; pick += 4) {
            const char first = static_cast<char>(pick);
            Seed("PlatformReplyFuzz", "plain" + std::to_string(index) + "_" + std::to_string(pick),
                 first + plain);
        }
        // The enciphered form gets only one seed for each reply, with the reply's own index as the
        // first byte.
        Seed("PlatformReplyFuzz", "cipher" + std::to_string(index), static_cast<char>(index) + cipher);
        ++index;
    }
    // A reply nested far deeper than any reply needs.
    Seed("PlatformReplyFuzz", "deep", '\0' + std::string(8000, '[') + std::string(8000, ']'));
}

// Receipts of the local store, as the payment SDK reads them; the replies are checked-in JSON (corpus/).
void PaymentReplies() {
    Platform::StoreTransaction transaction;
    transaction.productIdentifier = "com.quenmar.gem60";
    transaction.transactionIdentifier = "1000000001";
    transaction.date = 1765751400.0;
    // The receipt comes from the store's own code, so it has the form that the payment code meets
    // when it runs against the local store.
    const std::string receipt = Platform::LocalStore::GetInstance().MakeReceipt(transaction);
    // The first byte picks the receipt reader (20).
    Seed("PaymentReplyFuzz", "local-receipt", '\x14' + receipt);
    // Replies nested far deeper than any reply needs: the order's bill number (0, "order") and the change of
    // key (4, "changekey").
    Seed("PaymentReplyFuzz", "deep-order",
         '\x00' + std::string(R"({"ret":0,"billno":)") + NestedJson(20000, "1") + "}");
    Seed("PaymentReplyFuzz", "deep-changekey",
         '\x04' + std::string(R"({"need_change_key":)") + NestedJson(20000, "1") + "}");
}

// The message API's incoming URLs, their texts coded by the API's own base64 writer.
void PeltaUrls() {
    const auto b64 = [](const std::string& text) {
        // The writer returns an optional; when it has no value, the parameter is left with an
        // empty text.
        return PeltaOpenApiUtility::base64EncodedStringWithUTF8String(text).value_or("");
    };
    const std::string base = "pelta000187ac://";
    const std::string urls[] = {
        base + "request_from_pelta/view?file_type=news&title=" + b64("Title") +
            "&url=" + b64("https://n.example/1"),
        base + "request_from_pelta/view?file_type=img&description=" + b64("说明"),
        base + "response_from_pelta?error=-4&error_description=" + b64("cancelled") +
            "&error_extend_info=" + b64("x"),
    };
    int index = 0;
    for (const auto& url : urls) {
        // The URLs go in without a choice byte in front, unlike the seeds of many other targets.
        Seed("PeltaUrlDecoderFuzz", "url" + std::to_string(index++), Bytes(url.begin(), url.end()));
    }
}

// The battle target's decks: those of the battle tests (the turn handlers' bombers, reflecting and immune
// heroes, fall skills that revive, shooters and criticals in two blows, reactions and follow-ups, the fixed
// exchange), and the cases of the
// marks, the fall's end of an action and the deaths run once (case_*).
void BattleDecks() {
    using namespace BattleFuzzInput;
    const auto mod = [](int16_t kind, uint32_t value1 = 100, int16_t duration = 0, int16_t moduleClass = 0) {
        // The defaults suit a plain module: value 100, no duration and no class. The order of the
        // values must follow the order of the fields in Module.
        return Module{kind, value1, duration, moduleClass};
    };
    const auto active = [](int16_t rule, int16_t mode, std::vector<Module> modules) {
        // The trigger is left at the default of Skill; this and the parameter list are the only
        // differences from the next helper.
        Skill s;
        s.rule = rule;
        s.mode = mode;
        s.modules = std::move(modules);
        return s;
    };
    const auto triggered = [](int16_t trigger, int16_t rule, int16_t mode, std::vector<Module> modules) {
        Skill s;
        s.trigger = trigger;
        s.rule = rule;
        s.mode = mode;
        s.modules = std::move(modules);
        return s;
    };
    const auto unit = [](int32_t hp, int32_t attack, std::vector<Skill> skills = {}) {
        Unit u;
        u.hp = hp;
        u.attack = attack;
        u.skills = std::move(skills);
        return u;
    };
    const auto with = [](Unit u, auto change) {
        // The unit comes in by value, so the change applies to a copy, and shared units such as
        // bomber stay as they are for the decks after.
        change(u);
        return u;
    };
    const Skill countdown = active(1, 11, {mod(112, 100, 3)});
    const Skill strike = active(1, 11, {mod(1)});
    const Skill strikeAndCountdown = active(1, 11, {mod(1), mod(112, 100, 3)});
    // Two skills, one for each module, while the striking bomber below has a single skill with
    // both modules, so its strike and its countdown belong to the same action.
    const Unit bomber = unit(100000, 5000, {countdown, strike});
    const Unit strikingBomber = unit(100000, 5000, {strikeAndCountdown});
    const auto revives = [](Unit& u) { u.revives = true; };
    const auto reflects = [](Unit& u) { u.reflects = true; };
    const auto immune = [](Unit& u) { u.immune = true; };
    const auto seed = [](const std::string& name, std::vector<Unit> heroes, std::vector<Unit> enemies,
                         uint16_t draws = 1) {
        Battle b;
        b.heroes = std::move(heroes);
        b.enemies = std::move(enemies);
        // The seed of the battle's random draws is part of the input, so a deck plays out the same
        // way in each run. It is 1 unless the deck passes another.
        b.seed = draws;
        Seed("BattleFuzz", name, Encode(b));
    };

    seed("deck_bomber", {with(unit(1000, 1000), revives)}, {bomber});
    seed("deck_reflected_blow", {with(unit(1000, 1000), revives)},
         {with(unit(100000, 5000, {countdown}), reflects)});
    seed("deck_reflected_strike", {with(unit(100000, 5000), reflects)},
         {with(unit(300, 1000, {strike, countdown}), revives)});
    seed("deck_immune", {with(unit(15000, 1000), immune)}, {bomber});
    std::vector<Unit> fallers;
    for (const auto& [kind, value1] :
         {std::pair<int16_t, uint32_t>{464, 50}, {468, 50}, {203, 10}, {202, 50}}) {
        // Four heroes that are equal but for the module of their skill, each with 1000 health
        // against an enemy whose attack is 5000.
        fallers.push_back(unit(1000, 1000, {triggered(2, 1, 1, {mod(kind, value1, 2, 2)})}));
    }
    seed("deck_fallers", fallers, {unit(300, 5000)});
    seed("deck_strike_then_countdown", {unit(100000, 1000), unit(1000, 1000)}, {strikingBomber});
    seed("deck_fall_between_hits", {unit(1000, 1000, {triggered(2, 1, 1, {mod(202, 50, 2, 2)})})},
         {strikingBomber});
    seed("deck_ranged_and_criticals",
         {with(unit(15000, 1000), [](Unit& u) { u.ranged = true; }), with(unit(15000, 1000),
                                                                          [](Unit& u) {
                                                                              u.critical = true;
                                                                              u.twoBlowCritical = true;
                                                                          })},
         {with(unit(15000, 1000, {strike}), [](Unit& u) { u.critical = true; })});
    seed("deck_reactions", {unit(1000, 1000)},
         {unit(1000, 1000, {triggered(6, 2, 1, {mod(22, 10)})}),
          unit(1000, 1000, {triggered(4, 1, 11, {mod(1)})})});
    // The fixed exchange: a striker (every enemy, damage over time, a damage bonus; a critical strike), a
    // reviver, a cooldown helper with a strike back whenever an enemy falls, against a healer and monsters
    // that strike back too.
    const Skill strikeBack = triggered(3, 1, 12, {mod(1, 50)});
    const Unit striker =
        unit(2000, 1000,
             {active(1, 15, {mod(1, 50), mod(155, 30, 3, 8)}), active(1, 13, {mod(3, 150), mod(22, 30, 2)})});
    const Unit reviver = unit(2000, 1000, {active(6, 3, {mod(202, 30)})});
    const Unit helper = unit(2000, 1000, {active(2, 3, {mod(116, 10)}), strikeBack});
    const Unit monster = unit(1000, 500, {strikeBack});
    // Five against five. The draws start from 20261, which must fit the 16 bits of the parameter.
    seed("deck_exchange", {striker, reviver, helper, striker, striker},
         {unit(1000, 500, {active(2, 3, {mod(199, 30)})}), monster, monster, monster, monster}, 20261);

    // The cases.
    const Skill killAnswer = triggered(3, 1, 15, {mod(112, 100, 3)});
    // The case has two heroes, so after the first falls there is still one, the immune one, for
    // the answering skill to reach. The later cases reuse the same skill.
    seed("case_kill_answer_immune", {unit(1000, 1000), with(unit(8000, 1000), immune)},
         {unit(100000, 5000, {strike, killAnswer})});
    seed("case_fall_skill_countdown", {with(unit(100000, 5000), reflects), unit(100000, 1000)},
         {unit(300, 1000, {strike, triggered(2, 1, 15, {mod(112, 100, 3)})})});
    seed("case_revived_bomber", {with(unit(100000, 5000), reflects), unit(100000, 6000)},
         {with(unit(300, 1000, {active(1, 17, {mod(1)})}), [](Unit& u) {
             u.revives = true;
             u.smart = true;
         })});
    seed("case_second_bomb", {unit(1000, 1000), unit(1000, 1000), unit(100000, 1000)},
         {unit(100000, 5000, {strike, killAnswer})});
    // Both sides carry the same triggered skill, so a blow by one can be answered and the answer
    // can meet such a skill again.
    seed("case_counters", {unit(100000, 1000, {triggered(5, 1, 11, {mod(1)})})},
         {unit(100000, 1000, {strike, triggered(5, 1, 11, {mod(1)})})});
    // The sides are swapped here: the hero has the answering skill, and the single enemy both
    // revives nothing and is immune.
    seed("case_kill_counted_once", {unit(100000, 5000, {strike, killAnswer})},
         {with(unit(1000, 1000), immune)});
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    g_out = argv[1];
    std::error_code error;
    // Deletes the output folder with everything in it, so seeds that are no longer written do not
    // stay behind. The argument must therefore name a folder of this tool's own. Passing an error
    // object keeps a failure from being thrown.
    fs::remove_all(g_out, error);
    Packets();
    NameTables();
    Textures();
    Images();
    MasterData();
    LoaderSeeds();
    Meshes();
    SceneMembers();
    Sprites();
    Layouts();
    Zips();
    Text();
    KeyValueFiles();
    Wave();
    PatchLists();
    Kit();
    SerialReplies();
    PropertyLists();
    QuenmarReplies();
    PlatformReplies();
    PaymentReplies();
    PeltaUrls();
    CrashReplies();
    WebBridges();
    AppUrls();
    HttpReplies();
    PushPayloads();
    NoticeRows();
    SystemMessages();
    AppFiles();
    Mp3Files();
    BattleDecks();
    std::printf("wrote %d seeds to %s\n", g_written, g_out.c_str());
    // Status 1 tells the build that a picture did not decode; a wrong command line gives 2, before
    // anything is deleted.
    return g_failed ? 1 : 0;
}
