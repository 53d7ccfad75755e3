import { useCallback, useRef, useState } from 'react';
import { FormFrame } from '../../editor/blocks/frame/FormFrame.jsx';
import { useOpenForm } from '../../editor/blocks/frame/OpenFormContext.jsx';
import { useDiscardGuard } from '../../editor/blocks/forms/useDiscardGuard.js';
import { useConfirm } from '../../editor/layout/ConfirmProvider.jsx';
import { useMapState } from '../../editor/maps/MapStateProvider.jsx';
import { MapInteractionsButton } from '../../editor/maps/MapInteractionsButton.jsx';
import { askRemoveAddedBlock } from '../../editor/maps/removeBlockQuestion.js';
import { useMapSubmitState, useResubmitLatestChoice } from '../../editor/maps/useMapSubmitState.js';
import { useMapSubsection } from '../../editor/maps/useMapSubsection.js';
import { FEATURE_TYPES, sideTextFormValues } from './formValues.js';
import { SideTextFields } from './SideTextFields.jsx';

// The map element id a stored side-text block carries, or ''.
function storedMapId(block, mapType) {
  return block?.feature?.type === mapType ? (block.feature.content?.id ?? '') : '';
}

// The side-text form: a narrative beside a featured text, image or map. A
// map feature adds the block as soon as its map is chosen.
export function SideTextForm() {
  const {
    t,
    formValues = {},
    blockType,
    featureType,
    edit,
    close,
    closeForm,
    removeBlock,
    onSubmit,
    onServerError,
    setHasError,
    enterInteractions,
  } = useOpenForm();
  const featureTypes = { ...FEATURE_TYPES, ...(featureType ?? {}) };
  const mapType = featureTypes.map;
  const mapState = useMapState();
  const openConfirm = useConfirm();
  const submitState = useMapSubmitState();
  const discardGuard = useDiscardGuard(edit, close);

  // The map element id; the has-map and auto-added flags follow the stored
  // block whenever the document model answers with one holding a map id.
  const answeredMapId = storedMapId(formValues, mapType);
  const [mapId, setMapId] = useState(answeredMapId);
  const [hasMap, setHasMap] = useState(Boolean(answeredMapId));
  const [autoAdded, setAutoAdded] = useState(Boolean(answeredMapId));
  const [seenAnswer, setSeenAnswer] = useState(answeredMapId);
  if (answeredMapId !== seenAnswer) {
    setSeenAnswer(answeredMapId);
    if (answeredMapId) {
      setMapId(answeredMapId);
      setHasMap(true);
      setAutoAdded(true);
    }
  }
  // Only a block that this form added by itself may be removed by it.
  const addedBySelf = useRef(false);

  const [defaultValues] = useState(() => ({
    ...sideTextFormValues(formValues, { edit, mapId: answeredMapId, featureTypes }),
    ...(!edit && !formValues?.id ? { type: blockType.sidetext } : {}),
  }));
  const [feature, setFeature] = useState(defaultValues.feature_type);
  const storedContent = formValues?.feature?.type === mapType ? (formValues.feature.content ?? {}) : {};
  // A block this form removed is forgotten, though formValues still holds it.
  const forgotten = useRef(null);
  const storedId = formValues?.id && formValues.id !== forgotten.current ? formValues.id : '';

  const sub = useMapSubsection({
    startServer: defaultValues.server,
    storedMap: storedContent.map ?? '',
    mapId,
    onServerError,
  });

  const fillIds = useCallback(
    (values) => (values.id || !storedId ? values : { ...values, id: storedId, webmapId: mapId }),
    [storedId, mapId],
  );

  const onFieldChange = useCallback(
    (values, readChoice) => {
      if (values.feature_type !== mapType) {
        setAutoAdded(false);
        return;
      }
      if (submitState.isPending()) {
        submitState.deferChoice(readChoice);
        return;
      }
      if (hasMap && values.server === storedContent.server && values.map === storedContent.map) return;
      if (mapId && values.map !== storedContent.map) mapState.setLayersLoading(mapId, true);
      setAutoAdded(true);
      addedBySelf.current = true;
      const filled = fillIds(values);
      submitState.setInProgress(true, true);
      setHasMap(Boolean(mapId));
      onSubmit(filled, edit || hasMap, true);
    },
    [mapType, submitState, hasMap, storedContent.server, storedContent.map, fillIds, mapId, mapState, onSubmit, edit],
  );
  useResubmitLatestChoice(submitState, onFieldChange);

  const authorSubmit = (values) => {
    submitState.markUserSubmitted();
    const filled = values.feature_type === mapType ? fillIds(values) : values;
    onSubmit(filled, edit || hasMap, false, !edit);
  };

  // A new block that this form added for its map goes again when the author
  // turns to a text or image feature; a stored block changes only on Save.
  const onFeatureChange = (next, setValue) => {
    setFeature(next);
    if (next === mapType || edit || !addedBySelf.current || !storedId) return;
    removeBlock?.(storedId);
    mapState.removeMap(mapId);
    submitState.reset();
    forgotten.current = storedId;
    addedBySelf.current = false;
    setMapId('');
    setHasMap(false);
    setAutoAdded(false);
    setValue('id', '');
    setValue('webmapId', '');
  };

  const beforeClose = () => {
    if (!discardGuard()) return false;
    if (!autoAdded || edit || !storedId) return true;
    askRemoveAddedBlock({ t, openConfirm, submitState, removeBlock, mapState, blockId: storedId, mapId, closeForm });
    return false;
  };

  const isMap = feature === mapType;
  const leftButton = isMap ? (
    <MapInteractionsButton
      t={t}
      enabled={Boolean(mapId) && formValues?.feature?.type === mapType}
      onEnter={() => enterInteractions?.(mapId, storedId, mapState.getLayers(mapId), sub.zoomSeries)}
      mapId={mapId || null}
      blockId={storedId || null}
    />
  ) : null;

  return (
    <FormFrame
      title={t('block.side-text.title', 'Side text')}
      defaultValues={defaultValues}
      onSubmit={authorSubmit}
      submit={{
        label: t('block.common.save', 'Save Block'),
        auto: true,
        autoSubmitted: submitState.autoSubmitted,
        isSubmitting: submitState.submitting,
        disabled: isMap && sub.isNewServer,
      }}
      leftButton={leftButton}
      beforeClose={beforeClose}
    >
      {(form) => (
        <SideTextFields
          {...form}
          featureTypes={featureTypes}
          feature={feature}
          onFeatureChange={(next) => onFeatureChange(next, form.setValue)}
          sub={sub}
          mapId={mapId}
          storedContent={storedContent}
          startMap={defaultValues.map}
          onFieldChange={onFieldChange}
          onServerOrMapChange={() => setHasError?.(false)}
        />
      )}
    </FormFrame>
  );
}
