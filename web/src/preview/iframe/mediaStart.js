// The media of the blocks the preview puts in. Block markup is parsed in a
// template, where a media element does not choose its source, and nothing
// starts it once it is in the page (a published page's parser does that as
// it reads the page). So each media element put in that has not chosen a
// source is started here, and plays as it does on the published page: muted
// when its markup says so, from the start when its block says autoplay, and
// again from the start at each end when its block says loop.
//
// The preview's media come from the shell's media server, a web address, and
// the engine's player has three ways with those that are led around here:
// - its autoplay waits for more data than a medium read as it plays may ever
//   report: a medium that should play is asked to play instead;
// - its own looping seeks back again and again at the end without playing
//   on, while a plain seek back to the start after the end plays on: a
//   looping medium is looped here;
// - now and then a medium that has all its data stands still for good after
//   its first frames, the player waiting for a buffering it has finished: a
//   medium watched here that should play and has read all its data, but
//   whose time has not moved for a while, is loaded again and played on
//   from where it stood (at its end, it ends).
const MEDIA = 'video, audio';
const WATCH_MS = 1000;
// Looks in a row a medium may stand still so before it is loaded again.
const STILL_LOOKS = 2;

function play(media) {
  // A refusal (a sound the engine will not start unasked) leaves it paused.
  media.play()?.catch?.(() => {});
}

function loopByHand(media) {
  media.loop = false;
  media.addEventListener('ended', () => {
    media.currentTime = 0;
    play(media);
  });
}

function hasAllItsData(media) {
  const { buffered, duration } = media;
  return buffered.length > 0 && buffered.end(buffered.length - 1) >= duration;
}

function loadAgain(media, time) {
  if (time > 0) media.addEventListener('loadedmetadata', () => (media.currentTime = time), { once: true });
  media.load();
  play(media);
}

const watched = new Map();
let watch = null;

function lookAtWatched() {
  for (const [media, look] of watched) {
    if (!media.isConnected) {
      watched.delete(media);
      continue;
    }
    const stuck =
      !media.paused && !media.ended && !media.seeking && media.currentTime === look.time && hasAllItsData(media);
    look.time = media.currentTime;
    look.still = stuck ? look.still + 1 : 0;
    if (look.still >= STILL_LOOKS) {
      look.still = 0;
      loadAgain(media, media.currentTime);
    }
  }
  if (watched.size === 0) {
    clearInterval(watch);
    watch = null;
  }
}

function watchOver(media) {
  watched.set(media, { time: -1, still: 0 });
  watch ??= setInterval(lookAtWatched, WATCH_MS);
}

// Starts the media elements of `root` (the element itself included).
export function startMedia(root) {
  if (!root) return;
  const elements = root.matches?.(MEDIA) ? [root] : [];
  elements.push(...(root.querySelectorAll?.(MEDIA) ?? []));
  for (const media of elements) {
    if (media.networkState !== HTMLMediaElement.NETWORK_EMPTY) continue;
    if (media.hasAttribute('muted')) media.muted = true;
    const autoplay = media.autoplay;
    media.autoplay = false;
    if (media.loop) loopByHand(media);
    media.load();
    if (autoplay) play(media);
    watchOver(media);
  }
}
