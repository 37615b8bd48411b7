// Hostile JSON text: nesting, repeated keys and sheer size must give a located refusal or a
// linear cost, never a crash or a silent choice.
#include <gtest/gtest.h>
#include <malloc.h>

#include <string>

#include "engine/scene/template/JsonTemplate.h"
#include "engine/scene/template/LocatedJson.h"

using engine::LocatedJson;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPlainMalloc = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPlainMalloc = false;
#else
constexpr bool kPlainMalloc = true;
#endif
#else
constexpr bool kPlainMalloc = true;
#endif

constexpr int kLimit = 1000;  // arrays and objects deep

std::size_t heap_in_use() { return mallinfo2().uordblks; }

}  // namespace

TEST(LocatedJson, NestingPastTheLimitIsRefusedAtItsLine) {
    for (const auto& [open, close] : {std::pair{'[', ']'}, std::pair{'{', '}'}}) {
        const int depth = 20000;
        std::string text;
        for (int i = 0; i < depth; ++i) {
            if (open == '{') text += "{\"k\":";
            else text += open;
            if (i == kLimit - 1) text += '\n';
        }
        text += "0";
        text.append(depth, close);
        LocatedJson doc;
        EXPECT_FALSE(doc.parse(text));
        EXPECT_EQ(doc.error_message(), "invalid JSON: nested deeper than 1000 arrays and objects");
        EXPECT_EQ(doc.error_line(), 2);
    }
    // At the limit itself the document is read.
    std::string ok(kLimit, '[');
    ok.append(kLimit, ']');
    LocatedJson doc;
    EXPECT_TRUE(doc.parse(ok)) << doc.error_message();
}

TEST(LocatedJson, RepeatedKeyIsRefusedNamingBothLinesAndTheObject) {
    const std::string text = "{\"root\": {\"name\": \"A\",\n \"components\": [{\"type\": \"BoxCollider\",\n"
                             " \"fields\": {\"size\": [1,1,1],\n \"size\": [2,2,2]}}]}}";
    LocatedJson doc;
    ASSERT_FALSE(doc.parse(text));
    EXPECT_EQ(doc.error_line(), 4);
    EXPECT_EQ(doc.error_message(), "duplicate key \"size\" in /root/components/0/fields (first at line 3)");
    // The same key in two different objects is fine, and so is a key that only looks alike.
    EXPECT_TRUE(doc.parse("{\"a\": {\"x\": 1}, \"b\": {\"x\": 1}, \"x\": 2, \"X\": 3, \"x/\": 4}")) << doc.error_message();
    // A template with a repeated key is refused as a whole, at the repeat.
    engine::ComponentRegistry types;
    auto t = engine::JsonTemplate::parse("{\"root\": {\"name\": \"A\",\n\"name\": \"B\"}}", "dup.json", types);
    ASSERT_EQ(t->problems().size(), 1u);
    EXPECT_EQ(t->problems().front().format(), "dup.json:2: (file): duplicate key \"name\" in /root (first at line 1)");
}

TEST(LocatedJson, LinesAreFoundThroughEscapedKeysAndIndexes) {
    const std::string text = "{\"a/b\": [\n 1,\n {\"~x\":\n  true}]}";
    LocatedJson doc;
    ASSERT_TRUE(doc.parse(text));
    EXPECT_EQ(doc.line_of(LocatedJson::child_pointer(LocatedJson::child_pointer("", "a/b"), 1)), 3);
    EXPECT_EQ(doc.line_of(LocatedJson::child_pointer(LocatedJson::child_pointer("", "a/b"), 0)), 2);
    EXPECT_EQ(doc.line_of("/a~1b/1/~0x"), 3);
    EXPECT_EQ(doc.line_of("/a~1b/1/nothing/deeper"), 3);  // nearest recorded ancestor
    EXPECT_EQ(doc.line_of("/missing"), 1);
}

// A long key above many small values used to be copied into the location of every value below
// it: 5000 values under a 20 KB key kept about 100 MB.
TEST(LocatedJson, LocationDataStaysLinearInTheTextSize) {
    if (!kPlainMalloc) GTEST_SKIP() << "the sanitizer's allocator keeps its own figures";
    const std::string long_key(20000, 'k');
    std::string text = "{\"" + long_key + "\": [";
    for (int i = 0; i < 5000; ++i) text += i ? ",[0]" : "[0]";
    text += "]}";
    for (const std::string& doc_text : {text, std::string(400, '[') + std::string(400, ']')}) {
        const std::size_t before = heap_in_use();
        LocatedJson doc;
        ASSERT_TRUE(doc.parse(doc_text)) << doc.error_message();
        const std::size_t kept = heap_in_use() - before;
        EXPECT_LT(kept, 200 * doc_text.size()) << "kept " << kept << " bytes for " << doc_text.size() << " bytes of text";
    }
}
