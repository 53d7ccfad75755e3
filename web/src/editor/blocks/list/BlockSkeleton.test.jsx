// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { render } from '../../testing/render.jsx';
import { BLOCK_TYPES } from '../../testing/fixtures.js';
import { BlockSkeleton, hasSkeleton } from './BlockSkeleton.jsx';
import { blockEditorRegistry } from '../../../blocks/editorRegistry.js';
import { lazyPart } from '../../app/lazyPart.jsx';
import { BlockRegistryProvider } from '../BlockRegistryProvider.jsx';

// Drawing MUI forms in jsdom is slow on a busy machine.
vi.setConfig({ testTimeout: 30000, hookTimeout: 30000 });

let rendered;
afterEach(async () => {
  await rendered?.unmount();
  rendered = null;
  vi.useRealTimers();
});

describe('block skeletons', () => {
  it.each([
    ['banner', false],
    ['header', false],
    ['spacer', false],
    ['bg-image', true],
    ['bg-video', true],
    ['centred', true],
    ['footer', true],
    ['sidetext', true],
    ['sidetext-right', true],
    ['two-column', true],
    ['webmap91', true],
  ])('%s has a skeleton: %s', async (type, expected) => {
    expect(hasSkeleton(blockEditorRegistry, type, BLOCK_TYPES)).toBe(expected);
    rendered = await render(<BlockSkeleton type={type} blockTypes={BLOCK_TYPES} />);
    expect(Boolean(rendered.container.querySelector(`[data-skeleton="${type}"]`))).toBe(expected);
  });

  it('stops waving after its duration', async () => {
    vi.useFakeTimers();
    rendered = await render(<BlockSkeleton type="centred" blockTypes={BLOCK_TYPES} duration={6000} />);
    expect(rendered.container.querySelector('.MuiSkeleton-wave')).not.toBeNull();
    await act(async () => vi.advanceTimersByTime(6000));
    expect(rendered.container.querySelector('.MuiSkeleton-wave')).toBeNull();
  });

  it('keeps its place while its shape loads, and draws the shape when it arrives', async () => {
    let arrive;
    const Shape = ({ role }) => <span data-shape={role} />;
    const Skeleton = lazyPart(() => new Promise((resolve) => (arrive = () => resolve({ Shape }))), 'Shape');
    const registry = {
      ...blockEditorRegistry,
      blockEditorOf: (role) => ({ ...blockEditorRegistry.blockEditorOf(role), Skeleton }),
    };
    rendered = await render(
      <BlockRegistryProvider registry={registry}>
        <p id="beside">beside</p>
        <BlockSkeleton type="sidetext-right" blockTypes={BLOCK_TYPES} />
      </BlockRegistryProvider>,
    );
    const box = rendered.container.querySelector('[data-skeleton="sidetext-right"]');
    expect(rendered.container.querySelector('#beside')).not.toBeNull();
    expect(box).not.toBeNull();
    expect(box.querySelector('[data-shape]')).toBeNull();
    await act(async () => arrive());
    expect(box.querySelector('[data-shape]').dataset.shape).toBe('sidetextRight');
  });
});
