import { describe, expect, it } from 'vitest';
import { ModelRequests as R } from '../../shared/messages.js';
import { fakeSessionFactory } from '../webworker/testing/fakeSession.js';
import { modelHarness } from '../webworker/testing/harness.js';

function ready(fakes) {
  const h = modelHarness({ sessionFactory: fakeSessionFactory(fakes) });
  h.init();
  h.send(R.sendTemplates({ page: 'p', head: 'h' }));
  return h;
}

const definition = {
  title: 'Trip',
  locale: 'fr-FR',
  favicon: '/home/ana/icon.png',
  blocks: [
    { type: 'header', id: 'h', filepath: '/home/ana/logo.png', src: 'data:image/png;base64,AAAA' },
    { type: 'banner', id: 'b', content: 'x' },
  ],
};

describe('publish request', () => {
  it('renders a publishing copy and leaves the model and the editor copy untouched', () => {
    const h = ready();
    const request = R.publish('/home/ana/site/trip.html', definition);
    const res = h.request(request);
    expect(Object.keys(res)).toEqual(['html', 'transfers']);
    expect(res.html).toBe(
      '<html lang="fr-FR"><head>Trip</head><body><section>header trip_media/' +
        `${res.transfers[1].to.split('/').pop()}</section>\n\n<section>banner</section></body></html>`,
    );
    expect(res.transfers.map((t) => t.from)).toEqual(['/home/ana/icon.png', '/home/ana/logo.png']);
    expect(request.request.definition.blocks[0].src).toBe('data:image/png;base64,AAAA');
    const model = h.request(R.fetchBlock('h'));
    expect(model.src).toBe('data:image/png;base64,AAAA');
    expect(h.request(R.optionsUpdate({})).def).not.toHaveProperty('publish');
  });

  it('passes on map warnings and still publishes', () => {
    const h = ready({ badServers: ['not a url'] });
    const res = h.request(R.publish('/tmp/p.html', { blocks: [{ type: 'webmap91', id: 'm', server: 'not a url' }] }));
    expect(res.warnings).toEqual(["Invalid URL in webmapEmbedUrl: 'not a url'"]);
    expect(res.html).toContain('webmap91');
  });

  it('publishes held media nowhere and warns about each', () => {
    const h = ready();
    const held = {
      favicon: '__NOT_LOADED__:/home/ana/.ssh/icon.png',
      blocks: [{ type: 'header', id: 'h', filepath: '__NOT_LOADED__:trip_media/logo.png' }],
    };
    const res = h.request(R.publish('/home/ana/site/trip.html', held));
    expect(res.transfers).toEqual([]);
    expect(res.html).not.toContain('NOT_LOADED');
    expect(res.html).not.toContain('logo.png');
    expect(res.warnings).toEqual([
      "Media outside the page's folder not published: '/home/ana/.ssh/icon.png'",
      "Media outside the page's folder not published: 'trip_media/logo.png'",
    ]);
  });

  it.each([
    ['no file', R.publish('', definition), 'Publish failed: Error: no file to publish to'],
    [
      'two headers',
      R.publish('/tmp/p.html', { blocks: [{ type: 'header' }, { type: 'header' }] }),
      'Publish failed: Add block failed: page already has a header',
    ],
  ])('a failure (%s) answers publish with the error', (_, message, error) => {
    expect(ready().request(message)).toEqual({ html: '', transfers: [], error });
  });
});
