// The line lookup starts from the places it shares with the pointer asked before: whatever the
// order of the questions, each answer must be the one a document asked only that question gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/template/LocatedJson.h"

using engine::LocatedJson;

TEST(LocatedLines, AnswersDoNotDependOnWhatWasAskedBefore) {
    const std::string text =
        "{\"root\": {\"name\": \"A\",\n"
        " \"children\": [\n"
        "  {\"name\": \"B\", \"components\": [{\"type\": \"T\",\n"
        "   \"fields\": {\"size\": [1,\n 2, 3]}}]},\n"
        "  {\"name\": \"C\",\n \"a/b\": {\"~x\": 1, \"~\": 2}},\n"
        "  [[7,\n 8]]]},\n"
        " \"ab\": 1, \"a\": {\"b\": 2,\n \"bc\": 3}}";
    // Neighbours, siblings, back up to the top, a key that is another's prefix, escaped tokens,
    // paths that run past what is recorded, the root, and repeats.
    const std::vector<std::string> asked = {
        "/root/children/0/components/0/fields/size/2", "/root/children/0/components/0/fields/size/1",
        "/root/children/0/components/0/fields",        "/root/children/1/name",
        "/root/children/1/a~1b/~0x",                   "/root/children/1/a~1b/~0",
        "/root/children/1/a~1b",                       "/root/children/2/0/1",
        "/root/children/2/0",                          "/ab",
        "/a",                                          "/a/bc",
        "/a/b",                                        "/a/bc/deeper/still",
        "/root/children/0/nothing/here",               "/root/children/10",
        "/root/children/1",                            "",
        "/missing",                                    "/root/name",
        "/root/children/0/components/0/fields/size/2", "/a/b"};
    for (const bool reversed : {false, true}) {
        LocatedJson doc;
        ASSERT_TRUE(doc.parse(text)) << doc.error_message();
        std::vector<std::string> order = asked;
        if (reversed) std::reverse(order.begin(), order.end());
        for (const std::string& p : order) {
            LocatedJson fresh;
            ASSERT_TRUE(fresh.parse(text));
            EXPECT_EQ(doc.line_of(p), fresh.line_of(p)) << p << (reversed ? " (reversed order)" : "");
        }
        // A new text forgets the old one's places.
        ASSERT_TRUE(doc.parse("{\"a\":\n\n {\"b\": 1}}"));
        EXPECT_EQ(doc.line_of("/a/b"), 3);
        EXPECT_EQ(doc.line_of("/a/bc"), 1);  // "bc" is not in it: the line of "/a"
    }
}
