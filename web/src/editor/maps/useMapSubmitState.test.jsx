// @vitest-environment jsdom
import { act } from 'react';
import PropTypes from 'prop-types';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { render } from '../testing/render.jsx';
import { MAP_LOAD_EVENT } from './mapStateMessages.js';
import { initialSubmitState, mapSubmitReducer, useMapSubmitState } from './useMapSubmitState.js';

function Probe({ into, eventTarget }) {
  into.current = useMapSubmitState({ eventTarget });
  return null;
}
Probe.propTypes = { into: PropTypes.object, eventTarget: PropTypes.object };

let view;
afterEach(async () => {
  await view?.unmount();
  view = null;
  vi.useRealTimers();
});

async function mount() {
  const into = { current: null };
  const eventTarget = new EventTarget();
  view = await render(<Probe into={into} eventTarget={eventTarget} />);
  const flags = () => ({
    submitting: into.current.submitting,
    autoSubmitted: into.current.autoSubmitted,
    userSubmitted: into.current.userSubmitted,
    pending: into.current.isPending(),
  });
  return { into, eventTarget, flags };
}

describe('map submit reducer', () => {
  it.each([
    [
      { type: 'set-submitting', payload: true },
      { ...initialSubmitState, submitting: true },
    ],
    [
      { type: 'set-auto-submitted', payload: true },
      { ...initialSubmitState, autoSubmitted: true },
    ],
    [{ type: 'unknown', payload: true }, initialSubmitState],
  ])('%j', (action, expected) => {
    expect(mapSubmitReducer(initialSubmitState, action)).toEqual(expected);
  });

  it('resets to the initial values', () => {
    expect(
      mapSubmitReducer(
        { submitting: true, autoSubmitted: true, pending: true, userSubmitted: true },
        { type: 'reset-submit' },
      ),
    ).toEqual(initialSubmitState);
  });
});

describe('map submit state', () => {
  it('an automatic submit waits for "map:load"', async () => {
    const { into, eventTarget, flags } = await mount();
    await act(async () => into.current.setInProgress(true, true));
    expect(flags()).toEqual({ submitting: true, autoSubmitted: true, userSubmitted: false, pending: true });
    await act(async () =>
      eventTarget.dispatchEvent(new CustomEvent(MAP_LOAD_EVENT, { detail: { blockId: 'b', webmapId: 'b' } })),
    );
    expect(flags()).toEqual({ submitting: false, autoSubmitted: true, userSubmitted: false, pending: false });
  });

  it('gives up waiting after 30 seconds', async () => {
    vi.useFakeTimers();
    const { into, flags } = await mount();
    await act(async () => into.current.setInProgress(true, true));
    await act(async () => vi.advanceTimersByTime(29999));
    expect(flags().pending).toBe(true);
    await act(async () => vi.advanceTimersByTime(1));
    expect(flags()).toMatchObject({ submitting: false, pending: false, autoSubmitted: true });
  });

  it('a submit that is not automatic starts no timer and keeps autoSubmitted', async () => {
    vi.useFakeTimers();
    const { into, flags } = await mount();
    await act(async () => into.current.setInProgress(true, false));
    await act(async () => vi.advanceTimersByTime(60000));
    expect(flags()).toEqual({ submitting: true, autoSubmitted: false, userSubmitted: false, pending: true });
  });

  it.each([
    ['"map:load"', async ({ eventTarget }) => eventTarget.dispatchEvent(new CustomEvent(MAP_LOAD_EVENT))],
    ['the time limit', async () => vi.advanceTimersByTime(30000)],
  ])('hands on the last choice deferred meanwhile once %s ends the submit', async (_name, end) => {
    vi.useFakeTimers();
    const mounted = await mount();
    const { into } = mounted;
    await act(async () => into.current.setInProgress(true, true));
    await act(async () => into.current.deferChoice(() => 'first'));
    await act(async () => into.current.deferChoice(() => 'last'));
    expect(into.current.settledChoice).toBe(null);
    await act(async () => end(mounted));
    expect(into.current.settledChoice.read()).toBe('last');
  });

  it('drops a deferred choice on reset', async () => {
    const { into, eventTarget } = await mount();
    await act(async () => into.current.setInProgress(true, true));
    await act(async () => into.current.deferChoice(() => 'later'));
    await act(async () => into.current.reset());
    await act(async () => eventTarget.dispatchEvent(new CustomEvent(MAP_LOAD_EVENT)));
    expect(into.current.settledChoice).toBe(null);
  });

  it("the author's submit marks user-submitted and clears autoSubmitted; reset clears all", async () => {
    const { into, flags } = await mount();
    await act(async () => into.current.setInProgress(true, true));
    await act(async () => into.current.markUserSubmitted());
    expect(flags()).toMatchObject({ userSubmitted: true, autoSubmitted: false });
    await act(async () => into.current.reset());
    expect(flags()).toEqual({ submitting: false, autoSubmitted: false, userSubmitted: false, pending: false });
  });
});
