// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { startMedia } from './mediaStart.js';

// jsdom tells no view: there the media start at once.

// A video element whose player state the test sets: jsdom has no player.
function fakeVideo(markup, state = {}) {
  document.body.insertAdjacentHTML('beforeend', markup);
  const video = document.body.lastElementChild;
  const player = { networkState: 0, paused: true, ended: false, seeking: false, currentTime: 0, duration: 10 };
  Object.assign(player, { bufferedTo: 10 }, state);
  for (const name of ['networkState', 'paused', 'ended', 'seeking', 'duration']) {
    Object.defineProperty(video, name, { get: () => player[name] });
  }
  Object.defineProperty(video, 'currentTime', {
    get: () => player.currentTime,
    set: (time) => {
      player.currentTime = time;
    },
  });
  Object.defineProperty(video, 'buffered', {
    get: () => ({ length: 1, start: () => 0, end: () => player.bufferedTo }),
  });
  video.load = vi.fn(() => (player.networkState = 2));
  video.play = vi.fn(() => {
    player.paused = false;
    return Promise.resolve();
  });
  video.pause = vi.fn(() => {
    player.paused = true;
  });
  return { video, player };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  document.body.replaceChildren();
  vi.runOnlyPendingTimers();
  vi.useRealTimers();
});

describe('starting the media the preview puts in', () => {
  it('loads each one and plays, muted, those that say autoplay, instead of leaving that to the engine', () => {
    const { video: autoplay } = fakeVideo('<video autoplay muted><source src="a"></video>');
    const { video: still } = fakeVideo('<video controls><source src="b"></video>');
    startMedia(document.body);
    expect(autoplay.load).toHaveBeenCalledOnce();
    expect(autoplay.play).toHaveBeenCalledOnce();
    expect(autoplay.muted).toBe(true);
    expect(autoplay.hasAttribute('autoplay')).toBe(false);
    expect(still.load).toHaveBeenCalledOnce();
    expect(still.play).not.toHaveBeenCalled();
  });

  it('leaves alone an element that has chosen its source already', () => {
    const { video } = fakeVideo('<video autoplay><source src="a"></video>', { networkState: 1 });
    startMedia(video);
    expect(video.load).not.toHaveBeenCalled();
    expect(video.play).not.toHaveBeenCalled();
  });

  it('loops a looping one by hand: from the start again at its end', () => {
    const { video, player } = fakeVideo('<video autoplay loop muted><source src="a"></video>');
    startMedia(video);
    expect(video.loop).toBe(false);
    player.currentTime = 10;
    player.paused = true;
    video.dispatchEvent(new Event('ended'));
    expect(player.currentTime).toBe(0);
    expect(video.play).toHaveBeenCalledTimes(2);
  });
});

describe('a medium that stands still while it should play', () => {
  it('is loaded again and played on from where it stood once it has all its data and its time has not moved', () => {
    const { video, player } = fakeVideo('<video autoplay muted><source src="a"></video>');
    startMedia(video);
    player.currentTime = 0.2;
    vi.advanceTimersByTime(3000);
    expect(video.load).toHaveBeenCalledTimes(2);
    expect(video.play).toHaveBeenCalledTimes(2);
    player.currentTime = 0;
    video.dispatchEvent(new Event('loadedmetadata'));
    expect(player.currentTime).toBe(0.2);
  });

  it.each([
    ['its time moves on', (player) => (player.currentTime += 0.5)],
    ['it is paused', (player) => (player.paused = true)],
    ['it has ended', (player) => (player.ended = true)],
    ['it is seeking', (player) => (player.seeking = true)],
    ['its data is still coming', (player) => (player.bufferedTo = 4)],
  ])('is left alone while %s', (_, change) => {
    const { video, player } = fakeVideo('<video autoplay muted><source src="a"></video>');
    startMedia(video);
    player.currentTime = 0.2;
    for (let look = 0; look < 5; look += 1) {
      change(player);
      vi.advanceTimersByTime(1000);
    }
    expect(video.load).toHaveBeenCalledOnce();
  });

  it('is no longer looked at once it has left the page', () => {
    const { video, player } = fakeVideo('<video autoplay muted><source src="a"></video>');
    startMedia(video);
    video.remove();
    player.currentTime = 0.2;
    vi.advanceTimersByTime(5000);
    expect(video.load).toHaveBeenCalledOnce();
    expect(vi.getTimerCount()).toBe(0);
  });
});

describe('media as they come near the view and leave it', () => {
  let tellView;
  let observed;
  let start;
  beforeEach(async () => {
    observed = new Set();
    vi.stubGlobal(
      'IntersectionObserver',
      class {
        constructor(callback) {
          tellView = (element, isIntersecting) => callback([{ target: element, isIntersecting }], this);
        }
        observe(element) {
          observed.add(element);
        }
        unobserve(element) {
          observed.delete(element);
        }
      },
    );
    vi.resetModules();
    ({ startMedia: start } = await import('./mediaStart.js'));
  });
  afterEach(() => vi.unstubAllGlobals());

  it('starts a medium only once it comes near the view', () => {
    const { video } = fakeVideo('<video autoplay muted><source src="a"></video>');
    start(video);
    expect(video.load).not.toHaveBeenCalled();
    tellView(video, true);
    expect(video.load).toHaveBeenCalledOnce();
    expect(video.play).toHaveBeenCalledOnce();
  });

  it('pauses a playing medium out of the view and plays it on as it comes back, unless the author paused it', () => {
    const { video: played } = fakeVideo('<video autoplay muted><source src="a"></video>');
    const { video: pausedByAuthor } = fakeVideo('<video autoplay muted controls><source src="b"></video>');
    start(document.body);
    for (const video of [played, pausedByAuthor]) tellView(video, true);
    pausedByAuthor.pause();
    for (const video of [played, pausedByAuthor]) tellView(video, false);
    expect(played.paused).toBe(true);
    for (const video of [played, pausedByAuthor]) tellView(video, true);
    expect(played.paused).toBe(false);
    expect(pausedByAuthor.paused).toBe(true);
  });

  it('stops a medium taken out of the page and no longer looks at it', () => {
    const { video } = fakeVideo('<video autoplay muted><source src="a"></video>');
    start(video);
    tellView(video, true);
    video.remove();
    tellView(video, false);
    expect(video.paused).toBe(true);
    expect(observed.has(video)).toBe(false);
  });
});
