// The media of the blocks the preview puts in. Block markup is parsed in a
// template, where a media element does not choose its source, and nothing
// starts it once it is in the page (a published page's parser does that as
// it reads the page). So each media element put in that has not chosen a
// source is started here, and plays as it does on the published page: muted
// when its markup says so, from the start when its block says autoplay, and
// again from the start at each end when its block says loop.
//
// A medium is started as it comes near the preview's view, and one that
// plays is paused while out of it and played on as it comes back: a long
// page's videos do not all read and play at once in the editor's process.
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
// How far beyond the view a medium counts as near it.
const NEAR_VIEW = '50% 0px';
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

// What each medium put in is to do: {autoplay, started, pausedOutOfView}.
const wantedOf = new WeakMap();

function start(element, wanted) {
  wanted.started = true;
  element.load();
  if (wanted.autoplay) play(element);
  watched.set(element, { time: -1, still: 0 });
  watch ??= setInterval(lookAtWatched, WATCH_MS);
}

function onView(entries, observer) {
  for (const { target: element, isIntersecting } of entries) {
    if (!element.isConnected) {
      // Taken out of the page: it plays no more, and is no longer looked at.
      observer.unobserve(element);
      element.pause();
      continue;
    }
    const wanted = wantedOf.get(element);
    if (!wanted) continue;
    if (isIntersecting && !wanted.started) start(element, wanted);
    else if (isIntersecting && wanted.pausedOutOfView) {
      wanted.pausedOutOfView = false;
      play(element);
    } else if (!isIntersecting && wanted.started && !element.paused) {
      wanted.pausedOutOfView = true;
      element.pause();
    }
  }
}

let view = null;

// Starts the media elements of `root` (the element itself included) as they
// come near the view; at once where the engine cannot tell.
export function startMedia(root) {
  if (!root) return;
  const elements = root.matches?.(MEDIA) ? [root] : [];
  elements.push(...(root.querySelectorAll?.(MEDIA) ?? []));
  for (const element of elements) {
    if (element.networkState !== HTMLMediaElement.NETWORK_EMPTY || wantedOf.has(element)) continue;
    if (element.hasAttribute('muted')) element.muted = true;
    const wanted = { autoplay: element.autoplay, started: false, pausedOutOfView: false };
    element.autoplay = false;
    if (element.loop) loopByHand(element);
    wantedOf.set(element, wanted);
    if (typeof IntersectionObserver !== 'function') start(element, wanted);
    else (view ??= new IntersectionObserver(onView, { rootMargin: NEAR_VIEW })).observe(element);
  }
}
