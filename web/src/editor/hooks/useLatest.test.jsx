// @vitest-environment jsdom
import { Suspense, act, startTransition, use, useEffect } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { createRoot } from 'react-dom/client';
import { render } from '../testing/render.jsx';
import { useLatest } from './useLatest.js';

const never = new Promise(() => {});
const seen = { read: () => undefined, inEffect: [] };

// Keeps a reader of its ref; `wait` suspends the drawing after the hook ran.
function Probe({ value, wait = false }) {
  const latest = useLatest(value);
  seen.read = () => latest.current;
  useEffect(() => {
    seen.inEffect.push(latest.current);
  }, [latest, value]);
  if (wait) use(never);
  return null;
}

let rendered;
afterEach(async () => {
  await rendered?.unmount();
  rendered = null;
  seen.inEffect = [];
});

describe('useLatest', () => {
  it("holds the committed drawing's value, also for the effects of that drawing", async () => {
    rendered = await render(<Probe value={1} />);
    await rendered.rerender(<Probe value={2} />);
    expect(seen.read()).toBe(2);
    expect(seen.inEffect).toEqual([1, 2]);
  });

  it('keeps the committed value when a drawing is thrown away', async () => {
    const root = createRoot(document.createElement('div'));
    const tree = (props) => (
      <Suspense fallback={null}>
        <Probe {...props} />
      </Suspense>
    );
    await act(async () => root.render(tree({ value: 1 })));
    // A transition that suspends leaves the screen as it was: its drawing,
    // in which the hook saw 2, never commits.
    await act(async () => startTransition(() => root.render(tree({ value: 2, wait: true }))));
    expect(seen.read()).toBe(1);
    await act(async () => root.unmount());
  });
});
