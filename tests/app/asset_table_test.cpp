/*
 * Runs small Brotli-compressed files through the asset table, from a request path to an entry and
 * on to its decompressed text. Lookup is tested twice: on the table alone, with its fallbacks, and
 * through resolve_for_origin, which narrows it by the host's origin. Each file has a distinct
 * text, so a result shows which entry was chosen. The last tests leave the fixture and cover media
 * types and the assembled application context, content security policy included.
 */
#include "app/assets/asset_table.h"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "app/assets/asset_origins.h"

namespace folvaren {
namespace {

std::string compress(const std::string& data) {
  std::string out(BrotliEncoderMaxCompressedSize(data.size()) + 16, '\0');
  std::size_t size = out.size();
  BrotliEncoderCompress(5, 22, BROTLI_MODE_GENERIC, data.size(), reinterpret_cast<const std::uint8_t*>(data.data()),
                        &size, reinterpret_cast<std::uint8_t*>(out.data()));
  // size went in as the capacity of out and came back as the number of bytes written; without the
  // cut, the zero padding would stay part of the stream.
  out.resize(size);
  return out;
}

class AssetTableTest : public ::testing::Test {
 protected:
  AssetTableTest() {
    // The paths are listed in ascending byte order, and DamagedStreamIsDetected takes the blob of
    // /index.html by its position, 2, so a file inserted before it would shift that index.
    for (const auto& [path, content] :
         std::vector<std::pair<std::string, std::string>>{{"/about.html", "about"},
                                                          {"/docs/index.html", "docs"},
                                                          {"/index.html", "entry"},
                                                          {"/src/preview/iframe/assets/p.js", "preview script"},
                                                          {"/src/preview/iframe/index.html", "preview"},
                                                          {"/x.js", "script"}}) {
      paths_.push_back(path);
      blobs_.push_back(compress(content));
      sizes_.push_back(content.size());
    }
    // Entries are built only once the three vectors have stopped growing: growth moves the
    // strings, and an entry that merely referred to them would be left dangling.
    for (std::size_t i = 0; i < paths_.size(); ++i) entries_.push_back({paths_[i], blobs_[i], sizes_[i]});
  }

  std::string serve(const char* request) {
    AssetTable table(entries_);
    return content(table.resolve(request));
  }

  // Three failures stay distinguishable in the result: a host without an origin, an origin without
  // such a file, and a stream that does not decompress.
  std::string serve_under(const char* host, const char* request) {
    AssetTable table(entries_);
    auto origin = asset_origin_of_host(host);
    return origin ? content(resolve_for_origin(table, *origin, request)) : "<no origin>";
  }

  static std::string content(const EmbeddedAsset* asset) {
    return asset ? decompress_asset(*asset).value_or("<damaged>") : "<none>";
  }

  std::vector<std::string> paths_;
  std::vector<std::string> blobs_;
  std::vector<std::size_t> sizes_;
  std::vector<EmbeddedAsset> entries_;
};

TEST_F(AssetTableTest, ServesByPathWithItsFallbacks) {
  struct Case {
    const char* request;
    const char* served;
  };
  // A path may match as it stands, without its trailing slash, with .html added or with
  // /index.html added; the rest get the entry page. So /about finds /about.html and /docs finds
  // /docs/index.html, while /X.js falls through to the entry page because case counts.
  for (const auto& c : std::vector<Case>{{"/x.js", "script"},
                                         {"/x.js/", "script"},
                                         {"/about", "about"},
                                         {"/docs", "docs"},
                                         {"/docs/", "docs"},
                                         {"/", "entry"},
                                         {"", "entry"},
                                         {"/no/such/path", "entry"},
                                         {"/X.js", "entry"},
                                         {"/src/preview/iframe/", "preview"}}) {
    EXPECT_EQ(serve(c.request), c.served) << c.request;
  }
}

// The editor's origin never serves the preview's folder (an unknown path shows
// the editor's entry page); the preview's origin serves that folder alone and
// has no fallback.
TEST_F(AssetTableTest, EachOriginServesOnlyItsOwnFiles) {
  struct Case {
    const char* host;
    const char* request;
    const char* served;
  };
  // Under localhost a preview path yields the entry page, just as an unknown path does. Under
  // preview the folder's index is found with and without the slash, but assets/p is not completed
  // to p.js.
  for (const auto& c : std::vector<Case>{{"localhost", "/x.js", "script"},
                                         {"localhost", "/", "entry"},
                                         {"localhost", "/no/such/path", "entry"},
                                         {"localhost", "/src/preview/iframe/index.html", "entry"},
                                         {"localhost", "/src/preview/iframe/", "entry"},
                                         {"localhost", "/src/preview/iframe/assets/p.js", "entry"},
                                         {"preview", "/src/preview/iframe/index.html", "preview"},
                                         {"preview", "/src/preview/iframe/", "preview"},
                                         {"preview", "/src/preview/iframe", "preview"},
                                         {"preview", "/src/preview/iframe/assets/p.js", "preview script"},
                                         {"preview", "/src/preview/iframe/assets/p", "<none>"},
                                         {"preview", "/src/preview/iframe/other.html", "<none>"},
                                         {"preview", "/index.html", "<none>"},
                                         {"preview", "/", "<none>"},
                                         {"preview", "/x.js", "<none>"},
                                         {"preview", "/about", "<none>"},
                                         {"elsewhere", "/index.html", "<no origin>"},
                                         {"", "/index.html", "<no origin>"}}) {
    EXPECT_EQ(serve_under(c.host, c.request), c.served) << c.host << " " << c.request;
  }
}

// Only pages may become documents: the shell refuses to show anything else
// of its own, in the window or in a frame.
TEST_F(AssetTableTest, OnlyPagesAreShown) {
  AssetTable table(entries_);
  struct Case {
    const char* host;
    const char* request;
    bool page;
  };
  // The answer depends on the file finally served, not on the path asked for: /no/such/path counts
  // as a page under localhost because it falls back to /index.html, whereas under preview even
  // /index.html finds nothing.
  for (const auto& c : std::vector<Case>{{"localhost", "/index.html", true},
                                         {"localhost", "/no/such/path", true},
                                         {"localhost", "/x.js", false},
                                         {"preview", "/src/preview/iframe/index.html", true},
                                         {"preview", "/src/preview/iframe/assets/p.js", false},
                                         {"preview", "/index.html", false},
                                         {"elsewhere", "/index.html", false}}) {
    EXPECT_EQ(serves_page(table, c.host, c.request), c.page) << c.host << " " << c.request;
  }
}

TEST_F(AssetTableTest, DamagedStreamIsDetected) {
  // Five is the right length for the text of /index.html, so only the unreadable stream can cause
  // the refusal.
  EmbeddedAsset damaged{"/index.html", "not brotli", 5};
  EXPECT_FALSE(decompress_asset(damaged));
  // Here the stream is intact but unpacks to 5 bytes where 99 are declared.
  EmbeddedAsset wrong_size{"/index.html", blobs_[2], 99};
  EXPECT_FALSE(decompress_asset(wrong_size));
}

TEST(MediaTypes, FollowTheExtension) {
  struct Case {
    const char* path;
    const char* type;
  };
  // Extensions match without regard to case, and a dot counts only in the last path segment:
  // /dir.v2/file has no extension and gets the generic type.
  for (const auto& c : std::vector<Case>{{"/index.html", "text/html; charset=utf-8"},
                                         {"/assets/editor.js", "text/javascript; charset=utf-8"},
                                         {"/assets/main.CSS", "text/css; charset=utf-8"},
                                         {"/a.woff", "font/woff"},
                                         {"/a.woff2", "font/woff2"},
                                         {"/codicon.ttf", "font/ttf"},
                                         {"/favicon.ico", "image/vnd.microsoft.icon"},
                                         {"/dir.v2/file", "application/octet-stream"},
                                         {"/noext", "application/octet-stream"}}) {
    EXPECT_EQ(media_type_for(c.path), c.type) << c.path;
  }
}

TEST(AppContext, CarriesIdentityWindowPolicyAndIcon) {
  AppContext context = build_app_context();
  EXPECT_EQ(context.identity.version, "9.1.2676");
  EXPECT_EQ(context.identity.identifier, "com.tornwel.folvaren");
  EXPECT_EQ(context.window.label, "main");
  EXPECT_EQ(context.window.width, first_window_settings().width);
  EXPECT_EQ(context.window.height, first_window_settings().height);
  // At four bytes a pixel this is 65536 pixels, as in a 256 by 256 icon.
  EXPECT_EQ(context.icon.rgba.size(), 262144u);
  const std::string& csp = context.content_security_policy;
  EXPECT_TRUE(csp.starts_with("default-src 'self' data: blob:; connect-src 'self'; "));
  EXPECT_TRUE(csp.ends_with("; worker-src 'self' blob:"));
  // Pages in the preview share it: nothing of the machine's own services.
  for (const char* local : {"localhost", "127.", "[::1]", "ipc:", "ws:"}) {
    EXPECT_EQ(csp.find(local), std::string::npos) << local;
  }
  // Browsers ignore 'unsafe-inline' in a directive that also carries a nonce, which would disable
  // the inline style attributes allowed below.
  EXPECT_EQ(csp.find("nonce"), std::string::npos);
  EXPECT_NE(csp.find("style-src-attr 'unsafe-inline' data:"), std::string::npos);
}

}  // namespace
}  // namespace folvaren
