// @vitest-environment jsdom
import { Suspense, act } from 'react';
import { createRoot } from 'react-dom/client';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ErrorBoundary } from './ErrorBoundary.jsx';
import { laterParts, preloadLaterParts } from './laterParts.js';
import { blockEditorRegistry } from '../../blocks/editorRegistry.js';
import { WhenWanted, lazyPart } from './lazyPart.jsx';
import { t } from '../i18n/translate.js';

globalThis.IS_REACT_ACT_ENVIRONMENT = true;

function Greeting({ name }) {
  return <p>Hello {name}</p>;
}

// A module load the test settles by hand.
function deferredModule() {
  let settle;
  const promise = new Promise((resolve, reject) => {
    settle = { resolve, reject };
  });
  return { load: vi.fn(() => promise), settle };
}

let root;
let container;
function mount() {
  container = document.createElement('div');
  document.body.appendChild(container);
  root = createRoot(container);
}
afterEach(async () => {
  await act(async () => root?.unmount());
  container?.remove();
  root = null;
  vi.restoreAllMocks();
});

const inSuspense = (element) => <Suspense fallback={<span>loading</span>}>{element}</Suspense>;

describe('lazyPart', () => {
  it('draws a loaded part in the same render, without showing the fallback', async () => {
    const Part = lazyPart(async () => ({ Greeting }), 'Greeting');
    expect(Part.isLoaded()).toBe(false);
    await Part.preload();
    expect(Part.isLoaded()).toBe(true);
    mount();
    // A synchronous act: a part that suspended would still show its fallback.
    act(() => root.render(inSuspense(<Part name="Ada" />)));
    expect(container.textContent).toBe('Hello Ada');
  });

  it('shows the fallback while the module loads, then the part; loads once', async () => {
    const { load, settle } = deferredModule();
    const Part = lazyPart(load, 'Greeting');
    mount();
    await act(async () => root.render(inSuspense(<Part name="Ada" />)));
    expect(container.textContent).toBe('loading');
    Part.preload();
    await act(async () => settle.resolve({ Greeting }));
    expect(container.textContent).toBe('Hello Ada');
    expect(load).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['a failed load', () => Promise.reject(new Error('chunk not found'))],
    ['a module without the part', async () => ({ Other: Greeting })],
  ])('shows the error boundary after %s instead of a blank', async (_name, load) => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const Part = lazyPart(load, 'Greeting');
    mount();
    await act(async () => root.render(<ErrorBoundary t={t}>{inSuspense(<Part name="Ada" />)}</ErrorBoundary>));
    expect(container.textContent).toContain('Application Error');
    expect(error).toHaveBeenCalledWith(
      'Critical application error:',
      expect.any(Error),
      'Component stack:',
      expect.any(String),
    );
    expect(Part.isLoaded()).toBe(false);
  });

  it('tries again on the next preload after a failed load', async () => {
    const load = vi.fn().mockRejectedValueOnce(new Error('busy')).mockResolvedValueOnce({ Greeting });
    const Part = lazyPart(load, 'Greeting');
    await expect(Part.preload()).rejects.toThrow('busy');
    await expect(Part.preload()).resolves.toBe(Greeting);
  });
});

describe('WhenWanted', () => {
  it('neither loads nor draws a part until it is wanted, then keeps it drawn', async () => {
    const { load, settle } = deferredModule();
    const Part = lazyPart(load, 'Greeting');
    const draw = (wanted) => act(async () => root.render(<WhenWanted part={Part} wanted={wanted} name="Ada" />));
    mount();
    await draw(false);
    expect(load).not.toHaveBeenCalled();
    expect(container.textContent).toBe('');
    await draw(true);
    expect(load).toHaveBeenCalledTimes(1);
    await act(async () => settle.resolve({ Greeting }));
    expect(container.textContent).toBe('Hello Ada');
    await draw(false);
    expect(container.textContent).toBe('Hello Ada');
  });

  it('draws a part loaded beforehand even while not wanted', async () => {
    const Part = lazyPart(async () => ({ Greeting }), 'Greeting');
    await Part.preload();
    mount();
    act(() => root.render(<WhenWanted part={Part} wanted={false} name="Ada" />));
    expect(container.textContent).toBe('Hello Ada');
  });
});

describe('the later parts', () => {
  it('all load, each to a component', async () => {
    const parts = laterParts(blockEditorRegistry.LATER_PARTS);
    expect(parts).toEqual(expect.arrayContaining(blockEditorRegistry.LATER_PARTS));
    await preloadLaterParts(blockEditorRegistry.LATER_PARTS);
    for (const part of parts) expect(part.isLoaded()).toBe(true);
    const components = await Promise.all(parts.map((part) => part.preload()));
    for (const component of components) expect(['function', 'object']).toContain(typeof component);
  });
});
