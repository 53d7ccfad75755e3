// The media of the blocks the preview puts in. Block markup is parsed in a
// template, where a media element does not choose its source, and nothing
// starts it once it is in the page (a published page's parser does that as
// it reads the page). So each media element put in that has not chosen a
// source is started here: muted when its markup says so, then loaded, and
// it plays when its block says autoplay, as it does on the published page.
const MEDIA = 'video, audio';

// The engine's own looping stops at the end of a medium it reads from a web
// address, as the preview's media are (its looping seek fails there), while
// a plain seek back to the start plays on: so a looping medium is looped
// here, from its start again at each end.
function loopByHand(media) {
  media.loop = false;
  media.addEventListener('ended', () => {
    media.currentTime = 0;
    media.play().catch(() => {});
  });
}

// Starts the media elements of `root` (the element itself included).
export function startMedia(root) {
  if (!root) return;
  const elements = root.matches?.(MEDIA) ? [root] : [];
  elements.push(...(root.querySelectorAll?.(MEDIA) ?? []));
  for (const media of elements) {
    if (media.networkState !== HTMLMediaElement.NETWORK_EMPTY) continue;
    if (media.hasAttribute('muted')) media.muted = true;
    if (media.loop) loopByHand(media);
    media.load();
  }
}
