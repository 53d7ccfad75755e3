import { afterEach, describe, expect, it, vi } from 'vitest';
import { fetchTemplates, loadTemplatesUntilSettled, templateNames } from './templates.js';
import { BLOCK_TYPES } from '../testing/fixtures.js';
import { blockTypeRegistry } from '../../blocks/registry.js';

afterEach(() => vi.restoreAllMocks());

describe('templateNames', () => {
  it('asks for the page, the head and the ten block templates in order', () => {
    expect(templateNames(BLOCK_TYPES, blockTypeRegistry)).toEqual([
      'page',
      'head',
      'banner',
      'bg-image',
      'bg-video',
      'centred',
      'footer',
      'header',
      'sidetext',
      'spacer',
      'two-column',
      'webmap91',
    ]);
  });
});

describe('fetchTemplates', () => {
  it('asks for all templates at once and maps each name to its text', async () => {
    const pending = [];
    const open = vi.fn((name) => new Promise((resolve) => pending.push(() => resolve(`<${name}>`))));
    const result = fetchTemplates(open, ['page', 'dir\\head']);
    expect(open).toHaveBeenCalledTimes(2);
    pending.forEach((resolve) => resolve());
    await expect(result).resolves.toEqual({ page: '<page>', head: '<dir\\head>' });
  });
});

describe('loadTemplatesUntilSettled', () => {
  it('fetches twice when the second set is the same, reporting it once', async () => {
    const fetchSet = vi.fn(async () => ({ page: 'p' }));
    const onNewSet = vi.fn();
    await expect(loadTemplatesUntilSettled(fetchSet, onNewSet)).resolves.toEqual({ page: 'p' });
    expect(fetchSet).toHaveBeenCalledTimes(2);
    expect(onNewSet).toHaveBeenCalledTimes(1);
  });

  it('reports a second set that differs and fetches until one repeats', async () => {
    const sets = [{ page: 'p1' }, { page: 'p2' }, { page: 'p2' }];
    const fetchSet = vi.fn(async () => sets.shift());
    const onNewSet = vi.fn();
    await loadTemplatesUntilSettled(fetchSet, onNewSet);
    expect(onNewSet.mock.calls).toEqual([[{ page: 'p1' }], [{ page: 'p2' }]]);
  });

  it('logs a failure and keeps the set held, without retrying', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const fetchSet = vi.fn().mockResolvedValueOnce({ page: 'p' }).mockRejectedValueOnce('Unknown template: page');
    const onNewSet = vi.fn();
    await expect(loadTemplatesUntilSettled(fetchSet, onNewSet)).resolves.toEqual({ page: 'p' });
    expect(fetchSet).toHaveBeenCalledTimes(2);
    expect(error).toHaveBeenCalledWith('Error loading templates:', 'Unknown template: page');
  });
});
