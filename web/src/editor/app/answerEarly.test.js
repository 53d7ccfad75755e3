import { describe, expect, it, vi } from 'vitest';
import { answerEarly } from './answerEarly.js';

describe('answerEarly', () => {
  it('asks at once, hands each kept answer out once, and passes every other call through', async () => {
    const call = vi.fn(async (name, args) => `${name}:${JSON.stringify(args ?? null)}`);
    const ask = answerEarly(call, [['load_config'], ['shell.store.load', { path: 'settings.bin' }]]);
    await Promise.resolve();
    expect(call).toHaveBeenCalledTimes(2);

    expect(await ask('load_config')).toBe('load_config:null');
    expect(await ask('shell.store.load', { path: 'settings.bin' })).toBe('shell.store.load:{"path":"settings.bin"}');
    expect(call).toHaveBeenCalledTimes(2);

    expect(await ask('load_config')).toBe('load_config:null');
    expect(await ask('load_config', { other: 1 })).toBe('load_config:{"other":1}');
    expect(call).toHaveBeenCalledTimes(4);
  });

  it('lets a kept answer be looked at without taking it', async () => {
    const call = vi.fn(async (name) => `${name}!`);
    const ask = answerEarly(call, [['load_config']]);
    expect(await ask.peek('load_config')).toBe('load_config!');
    expect(await ask('load_config')).toBe('load_config!');
    expect(call).toHaveBeenCalledTimes(1);
    expect(ask.peek('load_config')).toBeUndefined();
  });

  it('keeps a failure for the one who asks, without an unhandled rejection before that', async () => {
    const failure = new Error('no config');
    const call = vi.fn((name) => (name === 'load_config' ? Promise.reject(failure) : Promise.resolve(name)));
    const ask = answerEarly(call, [['load_config']]);
    await new Promise((resolve) => setTimeout(resolve, 0));
    await expect(ask('load_config')).rejects.toBe(failure);
  });

  it('turns a call that throws into a failed answer', async () => {
    const ask = answerEarly(() => {
      throw new Error('bridge missing');
    }, [['get_cli_args']]);
    await expect(ask('get_cli_args')).rejects.toThrow('bridge missing');
  });
});
