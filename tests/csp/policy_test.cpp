/*
 * Checks the functions that derive the policies in use from one policy string. rewrite_policy adds
 * the stored hosts, preview_policy narrows the result for previewed documents, with_media_source
 * then admits one origin for pictures and videos, and editor_policy forbids showing the editor in
 * a frame. Most results are compared as whole strings, so spacing and the order of directives are
 * part of the expected behaviour.
 */
#include "csp/policy.h"

#include <gtest/gtest.h>

namespace {

using folvaren::editor_policy;
using folvaren::is_host_name;
using folvaren::preview_policy;
using folvaren::rewrite_policy;
using folvaren::with_media_source;

// The compiled-in policy, directive by directive.
const std::string kPolicy =
    "default-src 'self' data: blob:; "
    "connect-src 'self'; "
    "frame-src 'self' folvaren://preview; "
    "img-src 'self' data: http: https: blob:; "
    "script-src 'self' 'unsafe-inline' blob:; "
    "style-src 'self' 'unsafe-inline'; "
    "style-src-attr 'unsafe-inline' data:; "
    "worker-src 'self' blob:";

// What the one host mapsrv adds to a directive: both schemes at any port. The leading space lets
// it be appended directly to a source list.
const std::string kMapsrv = " http://mapsrv:* https://mapsrv:*";

// Without hosts even untidy text comes back byte for byte; the trimming tested further down
// happens only when there is a host to add.
TEST(RewritePolicy, WithoutStoredHostsThePolicyStaysAsItIs) {
  EXPECT_EQ(rewrite_policy(kPolicy, {}), kPolicy);
  EXPECT_EQ(rewrite_policy("a  ;b ;", {}), "a  ;b ;");
}

// default-src, img-src and worker-src keep their sources. style-src-attr is extended as well, so
// the longer names that begin with style-src count along with the exact one.
TEST(RewritePolicy, StoredHostsJoinEveryConnectScriptFrameAndStyleDirective) {
  // clang-format off
  EXPECT_EQ(rewrite_policy(kPolicy, {"mapsrv"}),
            "default-src 'self' data: blob:; "
            "connect-src 'self'" + kMapsrv + "; "
            "frame-src 'self' folvaren://preview" + kMapsrv + "; "
            "img-src 'self' data: http: https: blob:; "
            "script-src 'self' 'unsafe-inline' blob:" + kMapsrv + "; "
            "style-src 'self' 'unsafe-inline'" + kMapsrv + "; "
            "style-src-attr 'unsafe-inline' data:" + kMapsrv + "; "
            "worker-src 'self' blob:");
  // clang-format on
}

TEST(RewritePolicy, DirectivesAreTrimmedAndJoined) {
  // Pieces are cut at semicolons, trimmed and joined with a semicolon and a space, empty ones
  // included: two semicolons in a row give an empty piece, and a trailing one leaves a separator
  // at the end. The second case uses no-break, ideographic and em spaces, so trimming has to cover
  // Unicode white space too.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"  default-src 'self' ;\tconnect-src 'self';;style-src-elem x;",
       "default-src 'self'; connect-src 'self'" + kMapsrv + "; ; style-src-elem x" + kMapsrv + "; "},
      {"script-src-attr a;\xC2\xA0\xE3\x80\x80worker-src b\xE2\x80\x83",
       "script-src-attr a" + kMapsrv + "; worker-src b"},
      {"", ""},
  };
  for (const auto& [policy, expected] : cases) EXPECT_EQ(rewrite_policy(policy, {"mapsrv"}), expected) << policy;
}

// Lower-casing and dropping duplicates happen in update_csp_hosts before storing, not here, so a
// list passed in directly is used exactly as given.
TEST(RewritePolicy, HostsKeepTheirCaseAndDuplicatesRepeat) {
  EXPECT_EQ(rewrite_policy("connect-src 'self'", {"MapSrv", "MapSrv"}),
            "connect-src 'self' http://MapSrv:* https://MapSrv:* http://MapSrv:* https://MapSrv:*");
}

TEST(RewritePolicy, NamesThatAreNoHostNamesAreLeftOut) {
  const std::string policy = "connect-src 'self'; worker-src 'self'";
  for (const std::string bad : {"evil; script-src *", "*", "a b", "'unsafe-eval'", "x\"y", "", "host:8080",
                                "h\xC3\xA9te", "[::1", "[zz]", "under_score"}) {
    EXPECT_EQ(rewrite_policy(policy, {bad, "mapsrv"}), "connect-src 'self'" + kMapsrv + "; worker-src 'self'") << bad;
  }
  // Only refused names stored: the policy is as if none were stored.
  EXPECT_EQ(rewrite_policy(" a ;b", {"*"}), " a ;b");
}

TEST(PreviewPolicy, ImagesOnlyFromTheHostsThePolicyNamesAndNoForms) {
  // preview_policy runs after rewrite_policy because it collects the hosts from the policy text.
  // The img-src it receives does not name mapsrv, so the host has to come from the other
  // directives.
  const std::string started = rewrite_policy(kPolicy, {"mapsrv"});
  const std::string preview = preview_policy(started, "folvaren://localhost");
  EXPECT_NE(preview.find("; img-src 'self' data: blob: http://mapsrv:* https://mapsrv:*; "), std::string::npos)
      << preview;
  EXPECT_EQ(preview.find(" http: "), std::string::npos) << preview;
  EXPECT_EQ(preview.find(" https: "), std::string::npos) << preview;
  // Only the editor may show the preview's documents in a frame.
  EXPECT_TRUE(preview.ends_with("; form-action 'none'; frame-ancestors folvaren://localhost")) << preview;
  // Everything but images and forms stays as started.
  EXPECT_NE(preview.find("connect-src 'self'" + kMapsrv + ";"), std::string::npos);
  EXPECT_NE(preview.find("; worker-src 'self' blob:;"), std::string::npos);

  // A policy without img-src (default-src only) gets one, and a policy's own
  // form-action and frame-ancestors are replaced.
  EXPECT_EQ(preview_policy("default-src *; form-action https://x; frame-ancestors *", "folvaren://localhost"),
            "default-src *; img-src 'self' data: blob:; form-action 'none'; frame-ancestors folvaren://localhost");
}

TEST(WithMediaSource, OnlyPicturesAndVideosMayLoadFromTheMediaServer) {
  const std::string media = "http://127.0.0.1:4567";
  const std::string preview = with_media_source(preview_policy(kPolicy, "folvaren://localhost"), media);
  EXPECT_NE(preview.find("; img-src 'self' data: blob: " + media + ";"), std::string::npos) << preview;
  EXPECT_NE(preview.find("; media-src 'self' data: blob: " + media), std::string::npos) << preview;
  // Named nowhere else: no request, script, frame or style of a page reaches it.
  EXPECT_EQ(preview.find(media), preview.find("img-src") + std::string("img-src 'self' data: blob: ").size());
  // The first and last mention are pinned to the ends of the img-src and media-src source lists; a
  // mention before or after those two would shift find or rfind.
  EXPECT_EQ(preview.rfind(media), preview.find("media-src") + std::string("media-src 'self' data: blob: ").size());

  // A missing img-src or media-src is built from the sources of default-src, because a directive
  // that is present no longer falls back to it. 'none' is dropped, as it has meaning only as the
  // sole source. An empty policy gives the two directives with just M.
  const std::pair<std::string, std::string> cases[] = {
      {"default-src 'self'; img-src *; media-src 'none'", "default-src 'self'; img-src * M; media-src M"},
      {" default-src 'self' data: ;", "default-src 'self' data:; img-src 'self' data: M; media-src 'self' data: M"},
      {"default-src 'none'", "default-src 'none'; img-src M; media-src M"},
      {"", "img-src M; media-src M"},
  };
  for (const auto& [policy, expected] : cases) EXPECT_EQ(with_media_source(policy, "M"), expected) << policy;
}

// The directive goes last. Unlike in rewrite_policy, a trailing semicolon leaves no empty piece,
// and an empty policy gives no leading separator.
TEST(EditorPolicy, NoFrameMayShowTheEditor) {
  EXPECT_EQ(editor_policy(kPolicy), kPolicy + "; frame-ancestors 'none'");
  // A frame-ancestors of the policy's own cannot let frames in.
  EXPECT_EQ(editor_policy("default-src 'self'; frame-ancestors *;"), "default-src 'self'; frame-ancestors 'none'");
  EXPECT_EQ(editor_policy(""), "frame-ancestors 'none'");
}

// Covers the accepted forms, among them IPv6 in brackets with an embedded IPv4 address; refused
// names are tested through rewrite_policy above.
TEST(IsHostName, AcceptsNamesAndBracketedAddresses) {
  for (const char* good : {"mapsrv", "gis-2.example.org", "127.0.0.1", "[::1]", "[fe80::1:2]", "[::ffff:10.0.0.1]"}) {
    EXPECT_TRUE(is_host_name(good)) << good;
  }
}

}  // namespace
